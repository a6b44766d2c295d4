pragma Singleton
import QtQuick

// The platform text styles, sized in logical pixels for a phone-width window.
QtObject {
    readonly property string family: "Noto Sans"

    readonly property font largeTitle: Qt.font({ family: family, pixelSize: 34 })
    readonly property font title: Qt.font({ family: family, pixelSize: 28 })
    readonly property font titleBold: Qt.font({ family: family, pixelSize: 28, bold: true })
    readonly property font title2: Qt.font({ family: family, pixelSize: 22 })
    readonly property font title2Bold: Qt.font({ family: family, pixelSize: 22, bold: true })
    readonly property font title3: Qt.font({ family: family, pixelSize: 20 })
    readonly property font headline: Qt.font({ family: family, pixelSize: 17, weight: Font.DemiBold })
    readonly property font body: Qt.font({ family: family, pixelSize: 17 })
    readonly property font callout: Qt.font({ family: family, pixelSize: 16 })
    readonly property font subheadline: Qt.font({ family: family, pixelSize: 15 })
    readonly property font footnote: Qt.font({ family: family, pixelSize: 13 })
    readonly property font caption: Qt.font({ family: family, pixelSize: 12 })
    readonly property font caption2: Qt.font({ family: family, pixelSize: 11 })

    // The standard padding of the platform's layout.
    readonly property real standardPadding: 16
}
