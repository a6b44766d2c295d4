/*
 * Applies the layer rules to the real source tree and to tiny trees made in temporary folders. The
 * first test scans the folder named by the QUELMARK_SOURCE_ROOT macro and must find nothing. The
 * other two are table tests: each row names a file and what goes into it, the test writes that
 * file, scans the folder, and checks how many reports come back and how they begin.
 */
#include "LayerRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class LayeringTest : public QObject {
    Q_OBJECT

private slots:
    void sourceTreeIncludesOnlyDownward()
    {
        const QStringList violations = LayerRules::quelmark().violations(QStringLiteral(QUELMARK_SOURCE_ROOT));
        // Fails with the whole list, one violation to a line, so that all of them can be seen in a
        // single run.
        if (!violations.isEmpty())
            QFAIL(qPrintable(QStringLiteral("\n") + violations.join(u'\n')));
    }

    // The check on a small tree of its own: each row is one file and its include.
    void rulesCatchWrongWayIncludes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("allowed");

        // history/B.h is never written. An include with a slash is judged by its first component
        // alone, whether or not the file exists.
        QTest::newRow("own folder by path") << "history/A.cpp"
                                            << "history/B.h" << true;
        // Found because the test puts a B.h into "screens".
        QTest::newRow("own folder by bare name") << "screens/A.cpp"
                                                 << "B.h" << true;
        QTest::newRow("layer below") << "checking/A.cpp"
                                     << "history/B.h" << true;
        QTest::newRow("two layers below") << "app/A.cpp"
                                          << "text/B.h" << true;
        // No folder holds an A.moc, so the lookup falls back to the including file's own folder,
        // which is always allowed.
        QTest::newRow("generated file") << "screens/A.cpp"
                                        << "A.moc" << true;
        QTest::newRow("kit's preferences interface") << "TamoKit/A.cpp"
                                                     << "platform/PreferencesStore.h" << true;
        QTest::newRow("shared model up to checking") << "text/A.cpp"
                                                     << "checking/B.h" << false;
        QTest::newRow("same layer") << "history/A.cpp"
                                    << "assistant/B.h" << false;
        QTest::newRow("platform to the model") << "platform/A.cpp"
                                               << "text/B.h" << false;
        QTest::newRow("logic to the screens") << "checking/A.cpp"
                                              << "screens/B.h" << false;
        // The only C.h lies in "app", so the bare name resolves there, and "screens" may not
        // include from it.
        QTest::newRow("screens to the shell by bare name") << "screens/A.cpp"
                                                           << "C.h" << false;
        QTest::newRow("cli to the screens") << "cli/A.cpp"
                                            << "screens/B.h" << false;
        QTest::newRow("core on the logic") << "core/A.cpp"
                                           << "settings/B.h" << true;
        QTest::newRow("cli on the core") << "cli/A.cpp"
                                         << "core/B.h" << true;
        QTest::newRow("logic to the core") << "checking/A.cpp"
                                           << "core/B.h" << false;
        QTest::newRow("kit to other platform headers") << "TamoKit/A.cpp"
                                                       << "platform/B.h" << false;
        // "text" is open to many folders, but this file is reported for its own folder before its
        // includes are read, so there is still exactly one violation.
        QTest::newRow("unknown folder") << "gadgets/A.cpp"
                                        << "text/B.h" << false;
    }

    void rulesCatchWrongWayIncludes()
    {
        QFETCH(QString, file);
        QFETCH(QString, include);
        QFETCH(bool, allowed);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        // QFile does not create missing folders, hence mkpath() first. The file is closed when
        // `out` goes out of scope, so its text is on disk before the scan. A failing QVERIFY in
        // here leaves only the lambda, not the test slot.
        const auto write = [&](const QString &path, const QByteArray &text) {
            QVERIFY(dir.mkpath(QFileInfo(dir.filePath(path)).path()));
            QFile out(dir.filePath(path));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
        };
        // These two headers give the bare names in the rows something to resolve to. They sit in
        // known folders and include nothing, so they add no violations of their own.
        write(QStringLiteral("app/C.h"), "#pragma once\n");
        write(QStringLiteral("screens/B.h"), "#pragma once\n");
        // The include is on the third line, with spaces around the #, so the row also depends on
        // the pattern matching at line starts and allowing such spacing. The <QString> line must
        // not be counted.
        write(file, "// a file\n#include <QString>\n  #  include \"" + include.toUtf8() + "\"\n");

        const QStringList violations = LayerRules::quelmark().violations(root.path());
        if (allowed) {
            QCOMPARE(violations, QStringList());
        } else {
            // Exactly one, so neither the helper headers nor the system include may show up as
            // well.
            QCOMPARE(violations.size(), 1);
            QVERIFY(violations.first().startsWith(file));
        }
    }

    // Parts below the core are handed what they need; a process-wide accessor declared there is
    // reported, wherever it is declared in the file. The kit keeps what its own API needs.
    void rulesCatchProcessWideAccessors_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("reported");

        QTest::newRow("shared() in a logic header")
            << "history/A.h" << QByteArray("class A {\npublic:\n    static A &shared();\n};\n") << 1;
        // Two declarations in one file give two reports, one for each match.
        QTest::newRow("setShared and defaultCenter")
            << "platform/A.h"
            << QByteArray("struct A {\n    static void setShared(A *a);\n    static A &defaultCenter();\n};\n") << 2;
        // Neither line counts: shared_ptr has no parenthesis straight after "shared", and the
        // member named `shared` is neither static nor a function.
        QTest::newRow("a shared pointer is no accessor")
            << "speech/A.h"
            << QByteArray(
                   "#include <memory>\nstruct A {\n    static std::shared_ptr<A> make();\n    std::shared_ptr<int> shared;\n};\n")
            << 0;
        // The same declaration that is reported in "history" passes here and in "app", since
        // neither folder is among the accessor-free ones.
        QTest::newRow("the kit's own") << "TamoKit/A.h" << QByteArray("struct A {\n    static A &shared();\n};\n") << 0;
        QTest::newRow("a front end") << "app/A.h" << QByteArray("struct A {\n    static A &shared();\n};\n") << 0;
    }

    void rulesCatchProcessWideAccessors()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(int, reported);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(QFileInfo(dir.filePath(file)).path()));
        QFile out(dir.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
        // `out` stays in scope during the scan, so it has to be closed by hand; otherwise the text
        // could still be in its buffer and the scan would read an empty file.
        out.close();

        const QStringList violations = LayerRules::quelmark().violations(root.path());
        // No row has a quoted include and each folder is a known one, so accessors are all that
        // can be reported.
        QCOMPARE(violations.size(), reported);
        for (const QString &violation : violations)
            QVERIFY2(violation.startsWith(file + QStringLiteral(": declares the process-wide accessor")),
                     qPrintable(violation));
    }
};

QTEST_GUILESS_MAIN(LayeringTest)
#include "tst_layering.moc"
