// The reference for the start-up benchmark: the least Qt Quick Controls window (Basic style, a
// label, a text area and a button), built in the same tree. It exits at its first frame.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.loadData(R"qml(
        import QtQuick
        import QtQuick.Controls.Basic
        import QtQuick.Layouts
        ApplicationWindow {
            width: 430; height: 900; visible: true
            ColumnLayout {
                anchors.fill: parent
                Label { text: "Bare window" }
                TextArea { Layout.fillWidth: true; Layout.fillHeight: true; placeholderText: "Enter Text" }
                Button { text: "Check" }
            }
        }
    )qml");
    auto *window
        = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { std::_Exit(0); });
    return app.exec();
}
