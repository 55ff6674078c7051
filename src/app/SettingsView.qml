pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The settings: a column of picture banners, each handing work to a system service.
Rectangle {
    id: settings

    property bool showBackButton: false

    color: Theme.background

    SettingsLinks { id: links }

    ShareSheet {
        id: shareSheet
        objectName: "shareSheet"
        sharedText: links.storePageLink
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 40
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            y: 40
            width: parent.width
            spacing: 20

            Item {
                visible: settings.showBackButton
                width: parent.width
                height: back.height
                BackButton { id: back; objectName: "backButton"; x: 16 }
            }
            AccessibleText {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "settingsTitle"
                text: qsTr("Settings")
                font.pixelSize: Theme.title3Size
                font.weight: Font.Bold
            }
            Divider { width: parent.width }

            Repeater {
                model: [
                    { image: "settingsContactBanner", name: qsTr("Contact us"), action: () => links.contactSupport() },
                    { image: "settingsTermsBanner", name: qsTr("Terms of Use"), action: () => links.openTerms() },
                    { image: "settingsPrivacyBanner", name: qsTr("Privacy Policy"), action: () => links.openPrivacy() },
                    { image: "settingsHowBanner", name: qsTr("How to use"), action: () => links.openHowTo() },
                    { image: "settingsShareBanner", name: qsTr("Share the app"), action: () => shareSheet.presented = true }
                ]
                ImageButton {
                    required property var modelData
                    objectName: modelData.image
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: settings.width - 20
                    source: Theme.asset(modelData.image)
                    accessibleName: modelData.name
                    onClicked: modelData.action()
                }
            }
        }
    }
}
