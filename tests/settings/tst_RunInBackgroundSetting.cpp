// Run in background: the preference and the session's autostart entry it writes and removes, in a
// throwaway folder, checked as a desktop reads the entry.
#include "TemporaryPreferences.h"
#include "settings/RunInBackgroundSetting.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class RunInBackgroundSettingTest : public QObject {
    Q_OBJECT

private slots:
    void switchWritesAndRemovesTheAutostartEntry()
    {
        TemporaryPreferences preferences;
        QTemporaryDir config;
        // The folder is made when the first entry is written.
        const QString folder = config.filePath(QStringLiteral("autostart"));
        RunInBackgroundSetting setting(*preferences.store, AutostartEntry(folder, QStringLiteral("/usr/bin/quelmark")));
        QSignalSpy changed(&setting, &RunInBackgroundSetting::changed);
        const QString entryPath = folder + QStringLiteral("/app.quelmark.Quelmark.desktop");
        QCOMPARE(setting.autostart().filePath(), entryPath);
        QVERIFY(!setting.isOn());

        QVERIFY(setting.setOn(true));
        QVERIFY(setting.isOn());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(readAll(entryPath),
                 QStringLiteral("[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Quelmark\n"
                                "Comment=Keeps Quelmark ready in the background\n"
                                "Exec=/usr/bin/quelmark --background\n"
                                "Icon=app.quelmark.Quelmark\n"
                                "Terminal=false\n"
                                "X-GNOME-Autostart-enabled=true\n"));
        QProcess validator;
        validator.start(QStringLiteral("desktop-file-validate"), {entryPath});
        QVERIFY(validator.waitForFinished());
        QCOMPARE(validator.exitCode(), 0);
        QCOMPARE(validator.readAll(), QByteArray());
        // Kept for the next start, which reads the same file.
        QVERIFY(RunInBackgroundSetting(*preferences.open(), setting.autostart()).isOn());

        QVERIFY(setting.setOn(false));
        QVERIFY(!setting.isOn());
        QVERIFY(!QFile::exists(entryPath));
        QCOMPARE(changed.size(), 2);
        // Off when already off: nothing to do, and no entry of someone else's is touched.
        QVERIFY(setting.setOn(false));
        QCOMPARE(changed.size(), 2);
    }

    void entryThatCannotBeWrittenLeavesTheSettingOff()
    {
        TemporaryPreferences preferences;
        QTemporaryDir config;
        // A file where the autostart folder should be.
        const QString folder = config.filePath(QStringLiteral("autostart"));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RunInBackgroundSetting setting(*preferences.store, AutostartEntry(folder, QStringLiteral("/usr/bin/quelmark")));
        QSignalSpy changed(&setting, &RunInBackgroundSetting::changed);

        QVERIFY(!setting.setOn(true));
        QVERIFY(!setting.isOn());
        QVERIFY(setting.error().contains(folder));
        // The screen hears of it, to put the switch back and show why.
        QCOMPARE(changed.size(), 1);
    }

    // The program's path goes into the Exec line as one argument, whatever it holds.
    void programPathIsOneArgument_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("execLine");
        QTest::newRow("plain") << "/usr/bin/quelmark"
                               << "Exec=/usr/bin/quelmark --background";
        QTest::newRow("space") << "/home/a b/quelmark"
                               << "Exec=\"/home/a b/quelmark\" --background";
        QTest::newRow("dollar and quote") << "/opt/$x\"y/quelmark"
                                          << "Exec=\"/opt/\\\\$x\\\\\"y/quelmark\" --background";
        QTest::newRow("percent") << "/opt/100%/quelmark"
                                 << "Exec=/opt/100%%/quelmark --background";
        QTest::newRow("backslash") << "/opt/a\\b/quelmark"
                                   << "Exec=\"/opt/a\\\\\\\\b/quelmark\" --background";
    }
    void programPathIsOneArgument()
    {
        QFETCH(QString, program);
        QFETCH(QString, execLine);
        QTemporaryDir folder;
        const AutostartEntry entry(folder.path(), program);
        QVERIFY(entry.contents().split(QLatin1Char('\n')).contains(execLine));
        QString error;
        QVERIFY(entry.write(error));
        QProcess validator;
        validator.start(QStringLiteral("desktop-file-validate"), {entry.filePath()});
        QVERIFY(validator.waitForFinished());
        QVERIFY2(validator.exitCode() == 0, validator.readAll().constData());
    }
};

QTEST_GUILESS_MAIN(RunInBackgroundSettingTest)
#include "tst_RunInBackgroundSetting.moc"
