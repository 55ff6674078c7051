import QtQuick
import QtTest
import Quillet

// The real window with a fresh data folder: the splash, then after 3 s the onboarding.
TestCase {
    id: testCase
    name: "Root"
    when: windowShown

    Component { id: mainComponent; Main {} }

    function test_splashThenOnboarding() {
        const window = createTemporaryObject(mainComponent, testCase)
        const root = findChild(window.contentItem, "root")
        verify(root)
        verify(root.item instanceof SplashyView, "the splash comes first")
        compare(QuilletApp.rootScreen, QuilletApp.Splash)
        wait(2500)
        verify(root.item instanceof SplashyView, "still the splash before 3 s")
        tryVerify(() => root.item instanceof PrerollView, 2000, "then the onboarding on first use")
        compare(QuilletApp.rootScreen, QuilletApp.Onboarding)
        verify(!AppFlags.onboardingDone())
    }
}
