#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

class MainViewModel;
class QQmlEngine;
class SelectionCheck;

// Brings the compact window of a selection's check up when the check asks for it: made on the
// window's engine at the first request and kept, placed by the pointer, on top, with the keyboard.
// What it hands on to the main window (an entry to open, the settings) shows the main window.
class SelectionCheckWindow : public QObject {
    Q_OBJECT
public:
    // `showMainWindow` brings the main window forward, for what the compact window hands on to it.
    SelectionCheckWindow(SelectionCheck &check, MainViewModel &mainViewModel, QQmlEngine &engine,
                         std::function<void()> showMainWindow, QObject *parent = nullptr);
    ~SelectionCheckWindow() override;

    // Made now, hidden, so that the first request only has to show it.
    void prepare();
    // The compact window; null before the first request (or prepare()).
    QQuickWindow *window() const { return m_window; }

private:
    void present();

    SelectionCheck &m_check;
    MainViewModel &m_mainViewModel;
    QQmlEngine &m_engine;
    std::function<void()> m_showMainWindow;
    QPointer<QQuickWindow> m_window;
};
