// What a screen presents over itself (pickers, sheets, popups, the loading veil) in the composed
// window, where the screen that presents them is itself presented over the main screen: they take
// clicks and keys, and a screen reader finds them, while what lies beneath them does not.

#include "ResultWindow.h"
#include "platform/AppInfo.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrlQuery>

#include <algorithm>

class StackedPresentationsTest : public QObject {
    Q_OBJECT
private slots:
    // Translate's language list over the result screen: it is read out, a click on a language
    // sends the request, and the result screen beneath is neither clickable nor read meanwhile.
    void aPickerOverTheResultScreenChoosesByMouseAndIsRead()
    {
        ResultWindow window(plainEntry(QStringLiteral("A short text to translate.")));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Text tools")));

        window.clickTool("tool_Translate");
        QVERIFY(window.waitUntilUsable("option_Greek"));
        const QStringList names = run.accessibleNames();
        QVERIFY2(names.contains(QStringLiteral("Greek")) && names.contains(QStringLiteral("Select Language")),
                 qPrintable(names.join(u'|')));
        QVERIFY2(!names.contains(QStringLiteral("Text tools")), qPrintable(names.join(u'|')));
        QVERIFY(!isUsable(run.item("tool_Translate")));

        run.server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("Ένα σύντομο κείμενο."))));
        run.click(run.item("option_Greek"));
        QVERIFY(run.server.waitForRequests(1));
        QVERIFY(run.server.requests().first().body.contains("Greek"));
        QTRY_COMPARE(window.stored().steps.size(), 2);
        QCOMPARE(window.stored().steps.last().text, QStringLiteral("Ένα σύντομο κείμενο."));
        QTRY_VERIFY(isUsable(run.item("tool_Translate")));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // In a desktop-wide window the result screen shows "Before" and "After" side by side over the
    // whole width, both read out by name; a picker over it is a centred sheet of the reading width,
    // and neither pane takes input beneath it. Narrowed again, the segments are back.
    void theWideResultScreenShowsBothTextsAndStaysCovered()
    {
        ResultHistoryModel entry = ResultHistoryModel::created(
            QStringLiteral("Teh entered text."), QStringLiteral("The entered text."),
            {ResultHistoryStepModel{QStringLiteral("Teh entered text."), QStringLiteral("Orjinal"), {}, {}},
             ResultHistoryStepModel{QStringLiteral("The entered text."), QStringLiteral("Spell Check"), {}, {}}});
        ResultWindow window(entry, QSize(1200, 800));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;
        QQuickItem *before = run.item("resultBeforeField");
        QQuickItem *after = run.item("resultTextField");
        QVERIFY(isUsable(before) && isUsable(after));
        QVERIFY(!run.item("segments")->isVisible());
        QCOMPARE(run.item("resultColumns")->width(), 1200.0);
        QVERIFY(before->mapToScene(QPointF()).x() + before->width() <= after->mapToScene(QPointF()).x());
        QCOMPARE(run.visualChild(before, QStringLiteral("spellCheckerEditor"))->property("text").toString(),
                 QStringLiteral("Teh entered text."));
        const QStringList names = run.accessibleNames();
        QVERIFY2(names.contains(QStringLiteral("Before")) && names.contains(QStringLiteral("After")),
                 qPrintable(names.join(u'|')));

        window.clickTool("tool_Translate");
        QVERIFY(window.waitUntilUsable("option_Greek"));
        // As wide as the main screen's column, which keeps the reading width.
        const qreal readingWidth = run.item("mainColumn")->width();
        QVERIFY(readingWidth < 1200);
        QQuickItem *sheetBody = run.visualChild(run.item("pickerSheet"), QStringLiteral("presentedBody"));
        QCOMPARE(sheetBody->width(), readingWidth);
        QCOMPARE(sheetBody->mapToScene(QPointF()).x(), (1200 - readingWidth) / 2);
        QVERIFY(!isUsable(before) && !isUsable(after));
        QVERIFY2(!run.accessibleNames().contains(QStringLiteral("Before")),
                 qPrintable(run.accessibleNames().join(u'|')));

        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(isUsable(before));
        run.window()->resize(430, 900);
        QTRY_VERIFY(run.item("segments")->isVisible());
        QVERIFY(!before->isVisible());
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // The deepest stack: the history sheet over the main screen, an entry reopened over it, and
    // the language list over that; the list is on top, takes the click and is read out.
    void aPickerOverAnEntryReopenedFromTheHistoryIsOnTop()
    {
        ResultWindow window(plainEntry(QStringLiteral("A text from the history.")));
        AppRun &run = *window.run;
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        QTRY_VERIFY(isUsable(run.item("seeAllButton")));
        run.click(run.item("seeAllButton"));
        QVERIFY(window.waitUntilUsable("historyRow0"));
        run.click(run.item("historyRow0"));
        QVERIFY(window.waitUntilUsable("tool_Translate"));
        window.clickTool("tool_Translate");
        QVERIFY(window.waitUntilUsable("option_Greek"));

        QVERIFY(run.accessibleNames().contains(QStringLiteral("Greek")));
        run.server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("Ένα κείμενο."))));
        // A click lands on whatever is drawn on top: it reaches the list only if nothing lies over it.
        run.click(run.item("option_Greek"));
        QVERIFY(run.server.waitForRequests(1));
        QTRY_COMPARE(window.stored().steps.size(), 2);

        // Escape takes the reopened entry down and only that: the history sheet stays, focused.
        QVERIFY(window.waitUntilUsable("tool_Translate"));
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!run.item("resultCover")->isVisible());
        QQuickItem *sheet = run.item("historySheet");
        QVERIFY(sheet->property("isPresented").toBool());
        QTRY_VERIFY(run.window()->activeFocusItem() && isInside(run.window()->activeFocusItem(), sheet));
        QVERIFY(isUsable(run.item("historyRow0")));
    }

    // The history's search where the user meets it: Ctrl+F reaches the field from the list, the
    // rows follow the words as they are typed and mark them, Escape clears the words and then,
    // on the empty field, closes the sheet, and the main screen gets the focus back.
    void theHistorySearchFindsAsTypedAndEscapeClearsThenCloses()
    {
        ResultWindow window(plainEntry(QStringLiteral("A dog in the fog")));
        AppRun &run = *window.run;
        run.history().add(plainEntry(QStringLiteral("A cat on the mat")));
        ResultHistoryModel stepOnly = plainEntry(QStringLiteral("Nothing to see"));
        stepOnly.steps.append({QStringLiteral("Later on a cat came by"), QStringLiteral("Rewrite"), {}, {}});
        run.history().add(stepOnly);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        QTRY_VERIFY(isUsable(run.item("seeAllButton")));
        run.click(run.item("seeAllButton"));
        QVERIFY(window.waitUntilUsable("historyRow0"));
        auto *list = run.item("historyList");
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Search History")));

        QQuickItem *field = run.item("historySearchField");
        QVERIFY(!field->hasActiveFocus());
        QTest::keyClick(run.window(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(run.window(), 'c');
        QTest::keyClick(run.window(), 'a');
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QCOMPARE(field->property("text").toString(), QStringLiteral("ca"));

        // The newest row holds the word in a step only: it shows that step's words, marked.
        QQuickItem *excerpt = AppRun::visualChild(run.item("historyRow0"), QStringLiteral("historyRowExcerpt"));
        QVERIFY(excerpt && excerpt->isVisible());
        QCOMPARE(excerpt->property("text").toString(), QStringLiteral("Later on a cat came by"));
        QQuickItem *marked = AppRun::visualChild(run.item("historyRow1"), QStringLiteral("historyRowMarkedPreview"));
        QVERIFY(marked && marked->isVisible());
        QCOMPARE(marked->property("text").toString(), QStringLiteral("A cat on the mat"));
        // The mark is a format of the plain text's layout, over exactly the word.
        const auto *document = marked->property("textDocument").value<QQuickTextDocument *>();
        QVERIFY(document);
        QTRY_COMPARE(document->textDocument()->firstBlock().layout()->formats().size(), 1);
        const QTextLayout::FormatRange mark = document->textDocument()->firstBlock().layout()->formats().first();
        QCOMPARE(mark.start, 2);
        QCOMPARE(mark.length, 3);
        QCOMPARE(mark.format.fontWeight(), int(QFont::Bold));

        // Escape with words: they go, every row comes back, the sheet stays.
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QCOMPARE(field->property("text").toString(), QString());
        QQuickItem *sheet = run.item("historySheet");
        QVERIFY(sheet->property("isPresented").toBool());
        QVERIFY(field->hasActiveFocus());
        // Escape on the empty field: the sheet closes, and the main screen takes the keys again.
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("isPresented").toBool());
        QTRY_VERIFY(run.window()->activeFocusItem() && !isInside(run.window()->activeFocusItem(), sheet));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // The same list by keyboard alone: the focus starts in the sheet, Tab and Enter choose, and
    // Escape closes the sheet without closing the screen beneath.
    void aPickerOverTheResultScreenChoosesByKeyboard()
    {
        ResultWindow window(plainEntry(QStringLiteral("A short text to restyle.")));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;

        window.clickTool("tool_Change Style");
        QQuickItem *sheet = run.item("pickerSheet");
        QVERIFY(window.waitUntilUsable("optionList"));
        QTRY_VERIFY(run.window()->activeFocusItem() && isInside(run.window()->activeFocusItem(), sheet));
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isVisible());
        QVERIFY(run.mainViewModel().showResultByHistory());
        QVERIFY(run.server.requests().isEmpty());

        window.clickTool("tool_Change Style");
        QVERIFY(window.waitUntilUsable("optionList"));
        // Tab walks from the sheet's first control to its first option.
        QQuickItem *firstOption = nullptr;
        for (int tab = 0; tab < 6 && !firstOption; ++tab) {
            QTest::keyClick(run.window(), Qt::Key_Tab);
            QQuickItem *focused = run.window()->activeFocusItem();
            QVERIFY(focused && isInside(focused, sheet));
            if (focused->objectName().startsWith(QStringLiteral("option_")))
                firstOption = focused;
        }
        QVERIFY(firstOption);
        // Restyling answers in the shape of a check.
        run.server.enqueue(StandInAnswer::json(
            ResponsesBody::withText(QStringLiteral(R"({"language":"en","corrected":"Restyled.","issues":[]})"))));
        QTest::keyClick(run.window(), Qt::Key_Return);
        QVERIFY(run.server.waitForRequests(1));
        QTRY_COMPARE(window.stored().steps.size(), 2);
    }

    // The share sheet over the result screen copies the text, onto the clipboard the app was given.
    void theShareSheetOverTheResultScreenWorks()
    {
        ResultWindow window(plainEntry(QStringLiteral("Text to share.")));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;

        window.clickTool("tool_Share");
        QVERIFY(window.waitUntilUsable("shareCopy"));
        QVERIFY(run.accessibleNames().contains(run.item("shareCopy")->property("text").toString()));
        run.click(run.item("shareCopy"));
        QCOMPARE(run.clipboard.text(), QStringLiteral("Text to share."));
    }

    // An analysis answer comes up in a popup whose close button closes it.
    void theAnalysisPopupClosesByItsButton()
    {
        ResultWindow window(plainEntry(QStringLiteral("Text to analyse.")));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;

        run.server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("Easy to read."))));
        window.clickTool("tool_Readability Analysis");
        QVERIFY(window.waitUntilUsable("popupClose"));
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Easy to read.")));
        QQuickItem *popup = run.item("resultPopup");
        QVERIFY(popup->property("isShowing").toBool());
        run.click(run.item("popupClose"));
        QTRY_VERIFY(!popup->property("isShowing").toBool());
        QVERIFY(run.mainViewModel().showResultByHistory());

        // By keyboard: Enter on the tile, Escape closes the popup and only the popup.
        run.server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("Still easy to read."))));
        QQuickItem *tile = run.item("tool_Readability Analysis");
        tile->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(run.window(), Qt::Key_Return);
        QVERIFY(window.waitUntilUsable("popupClose"));
        QTRY_VERIFY(run.window()->activeFocusItem() && isInside(run.window()->activeFocusItem(), popup));
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("isShowing").toBool());
        QVERIFY(run.mainViewModel().showResultByHistory());
        QTRY_VERIFY(isUsable(tile));
    }

    // While a tool runs, the veil's Cancel stops it by mouse: nothing is stored.
    void cancelOnTheResultScreensVeilStopsTheTool()
    {
        ResultWindow window(plainEntry(QStringLiteral("Text to summarise.")));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;

        run.server.enqueue(StandInAnswer::silent());
        window.clickTool("tool_Summarize");
        QVERIFY(run.server.waitForRequests(1));
        QVERIFY(window.waitUntilUsable("loadingCancel"));
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Cancel")));
        run.click(run.item("loadingCancel"));
        QTRY_VERIFY(isUsable(run.item("tool_Summarize")));
        QCOMPARE(window.stored().steps.size(), 1);
    }

    // A tool's answer (a summary: the corrected text of a check-shaped answer) shows on the veil's
    // card as it streams in, read-only, and is read out as such; Escape stops it half-way and
    // nothing is stored.
    void aStreamingAnswerShowsAsItArrivesAndEscapeStopsIt()
    {
        ResultWindow window(plainEntry(QStringLiteral("Text to summarise.")));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;

        ResponsesEvents first;
        first.created()
            .delta(QStringLiteral("{\"language\":\"en\",\"corrected\":\"A short "))
            .delta(QStringLiteral("summary"));
        ResponsesEvents rest = first;
        rest.delta(QStringLiteral(" that never comes.\",\"issues\":[]}")).completed();
        run.server.enqueue(StandInAnswer::eventStreamInParts(
            {first.toBytes(), rest.toBytes().sliced(first.toBytes().size())}, std::chrono::seconds(20)));
        window.clickTool("tool_Summarize");
        QTRY_VERIFY(run.item("arrivingText") && isUsable(run.item("arrivingText")));
        QTRY_COMPARE(run.item("arrivingText")->property("text").toString(), QStringLiteral("A short summary"));
        QVERIFY(run.item("arrivingText")->property("readOnly").toBool());
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Answer so far")));
        QVERIFY(run.item("loadingCancel")->hasActiveFocus());

        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(isUsable(run.item("tool_Summarize")));
        QVERIFY(!run.item("arrivingText") || !run.item("arrivingText")->isVisible());
        QCOMPARE(window.stored().steps.size(), 1);
    }

    // A check shows its corrected text as it streams in; the result opens once it is complete.
    void aStreamingCheckShowsItsCorrectedTextThenTheResult()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        const QByteArray json = "{\"language\":\"en\",\"corrected\":\"The cat sat.\",\"issues\":[]}";
        ResponsesEvents first;
        first.created().delta(QString::fromUtf8(json.first(37)));
        ResponsesEvents rest = first;
        rest.delta(QString::fromUtf8(json.sliced(37))).completed();
        run.server.enqueue(StandInAnswer::eventStreamInParts(
            {first.toBytes(), rest.toBytes().sliced(first.toBytes().size())}, std::chrono::milliseconds(1500)));
        run.mainViewModel().setText(QStringLiteral("Teh cat sat."));
        QSignalSpy finished(&run.mainViewModel(), &MainViewModel::checkFinished);
        QTest::keyClick(run.window(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(run.item("arrivingText") ? run.item("arrivingText")->property("text").toString() : QString(),
                     QStringLiteral("The cat"));
        QVERIFY(run.history().dataset().isEmpty()); // nothing is recorded before the answer is complete
        QVERIFY(finished.wait(10000));
        QVERIFY(run.mainViewModel().showResult());
        QCOMPARE(run.history().dataset().first().corrected, QStringLiteral("The cat sat."));
    }

    // The card takes the answer so far piece by piece and lays out only its end again: the lines
    // that can no longer change are set aside as blocks that stay as they were made, the growing
    // end never holds more than its last two lines, and the blocks, read in order, show the text
    // received exactly, across every boundary (paragraphs, a blank line, a word longer than a
    // line, accents and emoji, pieces of every size); a screen reader reads it whole. (The pieces
    // are given to the view model's arriving text directly, while a check waits for an answer
    // that does not come.)
    void theWaitingCardLaysOutOnlyTheEndOfItsText()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.server.enqueue(StandInAnswer::silent());
        run.mainViewModel().setText(QStringLiteral("Teh cat sat."));
        QVERIFY(run.mainViewModel().check());
        QVERIFY(run.server.waitForRequests(1));
        ArrivingText &arriving = *run.mainViewModel().arrivingText();
        const QString paragraph = QStringLiteral(
            "The committee met on Tuesday to review the plans for the new library, which had been delayed twice "
            "by the weather. ");
        const QString answer = paragraph.repeated(3) + QStringLiteral("\n\nShort line.\n") + QString(150, u'x')
            + QStringLiteral(" café naïve 10\u00A0km 👩‍👩‍👧 ok ") + paragraph.repeated(2)
            + QStringLiteral("\nThe end.");
        arriving.append(answer.first(4));
        QTRY_VERIFY(run.item("arrivingText") && isUsable(run.item("arrivingText")));
        QQuickItem *card = run.item("arrivingText");

        // The card's blocks from the top, the growing end last (in the order its column stacks them).
        const auto blocks = [card] {
            QList<QQuickItem *> found;
            for (QQuickItem *child : card->childItems())
                if (child->inherits("QQuickTextEdit") && child->isVisible())
                    found.append(child);
            return found;
        };
        const auto shown = [](QQuickItem *block) {
            return block->property("textDocument")
                .value<QQuickTextDocument *>()
                ->textDocument()
                ->toRawText()
                .replace(QChar::ParagraphSeparator, u'\n');
        };
        QHash<QQuickItem *, QString> asMade;
        int mostGrowingLines = 0;
        const auto look = [&] {
            const QList<QQuickItem *> now = blocks();
            QVERIFY(!now.isEmpty());
            QString whole;
            for (QQuickItem *block : now.first(now.size() - 1)) {
                if (!asMade.contains(block))
                    asMade.insert(block, shown(block));
                QCOMPARE(shown(block), asMade.value(block));
                whole += block->property("lines").toString();
            }
            // Nothing is missing or doubled meanwhile either, as a line moves from the end to a block.
            QCOMPARE(whole + shown(now.last()), card->property("text").toString());
            mostGrowingLines = std::max(mostGrowingLines, now.last()->property("lineCount").toInt());
        };
        for (qsizetype at = 4, size = 1; at < answer.size(); at += size, size = size % 7 + 1) {
            arriving.append(answer.sliced(at, std::min(size, answer.size() - at)));
            if (at % 3 == 0) {
                QTest::qWait(10);
                look();
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QTRY_COMPARE(card->property("text").toString(), answer);
        QTest::qWait(100); // the last pieces held for a frame are in
        look();
        if (QTest::currentTestFailed())
            return;

        const QList<QQuickItem *> made = blocks();
        QVERIFY2(made.size() > 10, qPrintable(QString::number(made.size())));
        QCOMPARE(asMade.size(), made.size() - 1); // each block set aside was seen as it was made
        QCOMPARE(mostGrowingLines, 2);
        // Where the lines of a document start, counted from `offset`.
        const auto lineStarts = [](const QTextDocument &document, qsizetype offset) {
            QList<qsizetype> starts;
            document.documentLayout()->documentSize(); // laid out
            for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
                for (int i = 0; i < block.layout()->lineCount(); ++i)
                    starts.append(offset + block.position() + block.layout()->lineAt(i).textStart());
            return starts;
        };
        const auto documentOf = [](QQuickItem *block) {
            return block->property("textDocument").value<QQuickTextDocument *>()->textDocument();
        };
        QString read;
        QList<qsizetype> blockLineStarts;
        for (QQuickItem *block : made) {
            const QString lines = block == made.last() ? shown(block) : block->property("lines").toString();
            // A block ends where a line does: a paragraph's end shows as the next block's start.
            QCOMPARE(shown(block), lines.endsWith(u'\n') ? lines.chopped(1) : lines);
            blockLineStarts += lineStarts(*documentOf(block), read.size());
            read += lines;
        }
        QCOMPARE(read, answer);
        // The lines break where they would in one block holding the whole text.
        const QTextDocument &growing = *documentOf(made.last());
        QTextDocument whole;
        whole.setDefaultFont(growing.defaultFont());
        whole.setDefaultTextOption(growing.defaultTextOption());
        whole.setDocumentMargin(growing.documentMargin());
        whole.setTextWidth(growing.textWidth());
        whole.setPlainText(answer);
        QCOMPARE(blockLineStarts, lineStarts(whole, 0));
        QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(card);
        QVERIFY(readOut);
        QCOMPARE(readOut->text(QAccessible::Name), QStringLiteral("Answer so far"));
        QCOMPARE(readOut->text(QAccessible::Description), answer);

        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!run.mainViewModel().isRunning());
        QVERIFY(run.history().dataset().isEmpty());
    }

    // The feedback sheet over the settings: typed into and sent.
    void theFeedbackSheetOverTheSettingsTakesTypingAndSends()
    {
        qputenv(AppInfo::supportMailAddress, "support@makers.test");
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        run.click(run.item("settingsButton"));
        QVERIFY(QTest::qWaitFor([&] { return isUsable(run.item("settingsRow4")); }));
        QTest::qWait(400);
        run.click(run.item("settingsRow4"));
        QVERIFY(QTest::qWaitFor([&] { return isUsable(run.item("mailBody")); }));
        QTest::qWait(400);
        QVERIFY(run.accessibleNames().contains(run.item("mailSendButton")->property("text").toString()));

        run.click(run.item("mailBody"));
        for (const char key : QByteArrayLiteral("Works well"))
            QTest::keyClick(run.window(), key);
        QCOMPARE(run.item("mailBody")->property("text").toString(), QStringLiteral("Works well"));
        run.click(run.item("mailSendButton"));
        QTRY_COMPARE(run.platform.openedUrls.size(), 1);
        QCOMPARE(run.platform.openedUrls.first().scheme(), QStringLiteral("mailto"));
        QCOMPARE(QUrlQuery(run.platform.openedUrls.first()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Works well"));
        qunsetenv(AppInfo::supportMailAddress);
    }

    // The same composer by keyboard alone: Tab walks from the sheet's close button into the
    // message, out of it again to Cancel and Send, and Enter sends.
    void theFeedbackSheetIsWalkedByKeyboard()
    {
        qputenv(AppInfo::supportMailAddress, "support@makers.test");
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        run.mainViewModel().setShowSettings(true);
        QVERIFY(QTest::qWaitFor([&] { return isUsable(run.item("settingsRow4")); }));
        run.item("settingsRow4")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(run.window(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return isUsable(run.item("mailBody")); }));
        QQuickItem *sheet = run.item("mailSheet");
        QTRY_VERIFY(run.window()->activeFocusItem() && isInside(run.window()->activeFocusItem(), sheet));

        QStringList walked;
        const auto tabUntil = [&](const char *name, Qt::Key key = Qt::Key_Tab) {
            for (int tab = 0; tab < 8; ++tab) {
                QTest::keyClick(run.window(), key);
                QQuickItem *focused = run.window()->activeFocusItem();
                walked << (focused ? focused->objectName() : QStringLiteral("-"));
                if (!focused || !isInside(focused, sheet))
                    return false;
                if (focused->objectName() == QLatin1String(name))
                    return true;
            }
            return false;
        };
        QVERIFY2(tabUntil("mailBody"), qPrintable(walked.join(u' ')));
        for (const char key : QByteArrayLiteral("Hi"))
            QTest::keyClick(run.window(), key);
        QVERIFY2(tabUntil("mailSendButton"), qPrintable(walked.join(u' ')));
        QCOMPARE(run.item("mailBody")->property("text").toString(), QStringLiteral("Hi"));
        QVERIFY2(tabUntil("mailBody", Qt::Key_Backtab), qPrintable(walked.join(u' ')));
        QVERIFY2(tabUntil("mailSendButton"), qPrintable(walked.join(u' ')));
        QTest::keyClick(run.window(), Qt::Key_Return);
        QTRY_COMPARE(run.platform.openedUrls.size(), 1);
        QCOMPARE(QUrlQuery(run.platform.openedUrls.first()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Hi"));
        qunsetenv(AppInfo::supportMailAddress);
    }

    // A long explanation in a small window: the card's text scrolls and its buttons stay in view.
    void aLongExplanationKeepsTheReviewButtonsInTheWindow()
    {
        const QString sent = QStringLiteral("I has two apple.");
        const QList<SpellIssue> issues{{QStringLiteral("has"), QStringLiteral("have"), 1, SpellIssue::Kind::grammar,
                                        QStringLiteral("A long reason. ").repeated(67)}};
        ResultWindow window(ResultHistoryModel::created(
                                sent, QStringLiteral("I have two apple."),
                                {ResultHistoryStepModel{sent, QStringLiteral("Orjinal"), {}, {}},
                                 ResultHistoryStepModel{
                                     QStringLiteral("I have two apple."), QStringLiteral("Spell Check"), {}, issues}}),
                            QSize(320, 520));
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;
        QVERIFY(window.waitUntilUsable("acceptButton"));

        const QRectF inside(QPointF(), run.window()->size());
        for (const char *name : {"rejectButton", "acceptButton", "acceptAllButton"}) {
            QQuickItem *button = run.item(name);
            QVERIFY2(inside.contains(button->mapRectToScene(button->boundingRect())), name);
        }
        QQuickItem *explanation = run.item("issueExplanation");
        QVERIFY(explanation->height() > 0);
        QQuickItem *scroller = run.item("issueExplanationScroller");
        QVERIFY(scroller);
        QVERIFY(scroller->property("contentHeight").toReal() > scroller->height());
        run.click(run.item("acceptButton"));
        QTRY_COMPARE(window.stored().steps.last().text, QStringLiteral("I have two apple."));
    }
};

QTEST_MAIN(StackedPresentationsTest)
#include "tst_stacked_presentations.moc"
