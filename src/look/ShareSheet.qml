pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The desktop's share sheet: shows the shared text and copies it to the clipboard.
Sheet {
    id: share

    property string sharedText
    accessibleName: qsTr("Share")

    content: Component {
        Column {
            spacing: 16
            padding: 20
            AccessibleText {
                text: qsTr("Share")
                font.pixelSize: Theme.title3Size
                font.weight: Font.Bold
            }
            AccessibleText {
                width: share.width - 40
                text: share.sharedText
                color: Theme.gray
                elide: Text.ElideMiddle
            }
            AppButton {
                width: share.width - 40
                text: qsTr("Copy link")
                onClicked: {
                    SystemServices.copyToClipboard(share.sharedText)
                    share.dismiss()
                }
            }
        }
    }
}
