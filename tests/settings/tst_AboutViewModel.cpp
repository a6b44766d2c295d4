#include "settings/AboutViewModel.h"
#include "settings/StoreLinks.h"
#include "settings/ThirdPartyCredits.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One paragraph of a Debian copyright file: field name -> value, continuation lines joined by '\n'.
using Paragraph = QHash<QString, QString>;

QList<Paragraph> paragraphs(const QString &text)
{
    QList<Paragraph> result;
    Paragraph current;
    QString field;
    for (const QString &line : text.split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            if (!current.isEmpty())
                result.append(current);
            current.clear();
            // Without this, an indented line after the gap would be added to a field of the
            // paragraph before.
            field.clear();
        } else if (line.front().isSpace()) {
            if (!field.isEmpty())
                current[field] += u'\n' + line.trimmed();
        } else if (const qsizetype colon = line.indexOf(u':'); colon > 0 && !line.startsWith(u'#')) {
            // Only the first colon divides, so a value such as a web address keeps its own.
            field = line.left(colon);
            current[field] = line.mid(colon + 1).trimmed();
        }
    }
    // A text that does not end in a line break has no empty last line to close its final
    // paragraph.
    if (!current.isEmpty())
        result.append(current);
    return result;
}

} // namespace

class AboutViewModelTest : public QObject {
    Q_OBJECT
private slots:
    void creditsAgreeWithTheCopyrightFiles_data();
    void creditsAgreeWithTheCopyrightFiles();
    void everyCreditIsComplete();
    void pageShowsTheBuildsIdentity();
    void metainfoNamesTheSameIdentity();
    void addressesLeaveThroughTheOpener();
};

void AboutViewModelTest::creditsAgreeWithTheCopyrightFiles_data()
{
    QTest::addColumn<int>("credit");
    QTest::addColumn<QString>("package");
    const QList<ThirdPartyCredit> &credits = ThirdPartyCredits::all();
    // The row carries the index of the credit, and the test looks the entry up again. A credit
    // without Debian packages gets no row here.
    for (qsizetype i = 0; i < credits.size(); ++i) {
        for (const QString &package : credits.at(i).debianPackages)
            QTest::addRow("%s (%s)", qPrintable(credits.at(i).name), qPrintable(package)) << int(i) << package;
    }
}

// What the About page says of a component is what its Debian copyright file says: a package
// upgrade that changes the terms or the holders fails here rather than leaving the page wrong.
void AboutViewModelTest::creditsAgreeWithTheCopyrightFiles()
{
    QFETCH(int, credit);
    QFETCH(QString, package);
    const ThirdPartyCredit &entry = ThirdPartyCredits::all().at(credit);
    QFile file(QStringLiteral("/usr/share/doc/%1/copyright").arg(package));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("the package is not installed here");
    const QString text = QString::fromUtf8(file.readAll());

    if (!text.startsWith(QStringLiteral("Format:"))) {
        QVERIFY2(entry.debianLicense.isEmpty(), "a free-form copyright file has no short licence name");
        for (const QString &holder : entry.holders)
            QVERIFY2(text.contains(holder), qPrintable(holder));
        return;
    }
    QVERIFY2(!entry.debianLicense.isEmpty(), "the file is machine-readable: record its licence");
    const QList<Paragraph> all = paragraphs(text);
    const auto paragraph = std::find_if(all.begin(), all.end(), [&](const Paragraph &p) {
        return p.value(QStringLiteral("Files")).split(QRegularExpression(QStringLiteral("\\s+"))).contains(entry.files);
    });
    QVERIFY2(paragraph != all.end(), qPrintable(QStringLiteral("no paragraph for Files: ") + entry.files));
    // The first line holds the short licence name; the lines after it are the licence's own text.
    const QString license = paragraph->value(QStringLiteral("License")).section(u'\n', 0, 0);
    QCOMPARE(license.simplified(), entry.debianLicense);
    // Line breaks become single spaces, so a holder whose name runs over two lines is still found.
    const QString copyright = paragraph->value(QStringLiteral("Copyright")).simplified();
    for (const QString &holder : entry.holders)
        QVERIFY2(copyright.contains(holder), qPrintable(holder + QStringLiteral(" not in: ") + copyright));
}

void AboutViewModelTest::everyCreditIsComplete()
{
    QSet<QString> names;
    const QVariantList rows = AboutViewModel::credits();
    QCOMPARE(rows.size(), ThirdPartyCredits::all().size());
    for (const QVariant &row : rows) {
        const QVariantMap credit = row.toMap();
        const QString name = credit.value(QStringLiteral("name")).toString();
        // Each name must be there and appear once.
        QVERIFY2(!name.isEmpty() && !names.contains(name), qPrintable(name));
        names.insert(name);
        for (const char *field : {"role", "holders", "license"})
            QVERIFY2(!credit.value(QString::fromLatin1(field)).toString().isEmpty(), qPrintable(name + u' ' + field));
        const QString address = credit.value(QStringLiteral("address")).toString();
        // An address may be missing, but one that is given must be a web page by the same rule the
        // app uses.
        QVERIFY2(address.isEmpty() || StoreLinks::isWebPage(QUrl(address)), qPrintable(address));
    }
}

void AboutViewModelTest::pageShowsTheBuildsIdentity()
{
    QCOMPARE(AboutViewModel::version(), QStringLiteral(QUELMARK_TEST_VERSION));
    QCOMPARE(AboutViewModel::license(), QStringLiteral("GPL-3.0-or-later"));
    QCOMPARE(AboutViewModel::homepage(), QUrl(QStringLiteral(QUELMARK_TEST_HOMEPAGE)));
    // The whole licence as the project ships it, word for word; its prose paragraphs are one line
    // each, so a narrow window wraps them evenly, while the sample notices keep their lines.
    QFile license(QStringLiteral(QUELMARK_TEST_SOURCE_DIR "/LICENSE"));
    QVERIFY(license.open(QIODevice::ReadOnly));
    const QString original = QString::fromUtf8(license.readAll());
    const QString shown = AboutViewModel::licenseText();
    // With all white space reduced to single spaces, this compares the words alone. The checks
    // below then cover the line breaks that this one cannot see.
    QCOMPARE(shown.simplified(), original.simplified());
    QVERIFY(shown.startsWith(QStringLiteral("GNU GENERAL PUBLIC LICENSE\nVersion 3, 29 June 2007\n\n")));
    QVERIFY(shown.contains(QStringLiteral("\n\n0. Definitions.\n\n\"This License\" refers to version 3 of the GNU "
                                          "General Public License.\n\n")));
    QVERIFY(shown.contains(QStringLiteral("<program>  Copyright (C) <year>  <name of author>\nThis program comes")));
}

// Software centres show the same version, licence and home page as the About page.
void AboutViewModelTest::metainfoNamesTheSameIdentity()
{
    QFile file(QStringLiteral(QUELMARK_TEST_METAINFO));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QString license;
    QString homepage;
    QStringList releases;
    while (!xml.atEnd()) {
        // Only opening tags matter here. readElementText moves on to the closing tag by itself and
        // raises an error if it meets a child element.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"project_license")
            license = xml.readElementText();
        else if (xml.name() == u"url" && xml.attributes().value(QStringLiteral("type")) == u"homepage")
            homepage = xml.readElementText();
        else if (xml.name() == u"release")
            releases.append(xml.attributes().value(QStringLiteral("version")).toString());
    }
    // The loop also ends on malformed XML, so the values read are worth comparing only after this
    // check.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(license, AboutViewModel::license());
    QCOMPARE(QUrl(homepage), AboutViewModel::homepage());
    QVERIFY2(!releases.isEmpty(), "no release listed");
    QCOMPARE(releases.first(), AboutViewModel::version()); // the newest comes first
}

void AboutViewModelTest::addressesLeaveThroughTheOpener()
{
    QList<QUrl> opened;
    bool accepts = true;
    // Both variables are captured by reference, so the test can change the opener's answer while
    // the view model lives.
    AboutViewModel viewModel([&](const QUrl &url) {
        opened.append(url);
        return accepts;
    });
    QSignalSpy failedChanged(&viewModel, &AboutViewModel::openFailedAddressChanged);

    viewModel.openHomepage();
    QCOMPARE(opened, QList<QUrl>{AboutViewModel::homepage()});
    QVERIFY(viewModel.openFailedAddress().isEmpty());

    // No browser: the address stays on the page to be copied, until one opens.
    accepts = false;
    const QUrl cld2(QStringLiteral("https://github.com/CLD2Owners/cld2/"));
    QVERIFY(!viewModel.openAddress(cld2));
    QCOMPARE(viewModel.openFailedAddress(), cld2.toString());
    // The one signal is for the address that has just failed. Opening the home page gave none,
    // since the failed address was empty before and after.
    QCOMPARE(failedChanged.count(), 1);
    accepts = true;
    QVERIFY(viewModel.openAddress(cld2));
    QVERIFY(viewModel.openFailedAddress().isEmpty());
    QCOMPARE(failedChanged.count(), 2);

    // Only web pages leave the app.
    opened.clear();
    // The last address has the right scheme but no host, so the scheme alone is not enough. The
    // opener must not even be called for these.
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.test", "https://"})
        QVERIFY2(!viewModel.openAddress(QUrl(QString::fromLatin1(address))), address);
    QVERIFY(opened.isEmpty());
}

QTEST_GUILESS_MAIN(AboutViewModelTest)
#include "tst_AboutViewModel.moc"
