import QtQuick
import QtTest
import Quillet

// The real window with a fresh data folder: the splash for as long as the window says, then the onboarding.
TestCase {
    id: testCase
    name: "Root"
    when: windowShown

    Component { id: mainComponent; Main {} }

    function test_splashThenOnboarding() {
        const splashDuration = 500
        const start = Date.now()
        const window = createTemporaryObject(mainComponent, testCase, { splashDuration: splashDuration })
        const root = findChild(window.contentItem, "root")
        verify(root)
        verify(root.item instanceof SplashyView, "the splash comes first")
        compare(QuilletApp.rootScreen, QuilletApp.Splash)
        tryVerify(() => !(root.item instanceof SplashyView), 5000, "the splash ends")
        verify(Date.now() - start >= splashDuration, "not before its time: " + (Date.now() - start) + " ms")
        verify(root.item instanceof PrerollView, "then the onboarding on first use")
        compare(QuilletApp.rootScreen, QuilletApp.Onboarding)
        verify(!AppFlags.onboardingDone())

        // the window main() makes shows the splash for three seconds
        compare(createTemporaryObject(mainComponent, testCase).splashDuration, 3000)
    }
}
