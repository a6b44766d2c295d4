/*
 * Stores a small struct through the preference templates and reads it back, once as a single value
 * and once as a list. The two JSON functions beside the struct are found by argument-dependent
 * lookup, and their exceptions are what marks stored data as unreadable. A single value that
 * cannot be read loads as nothing, while a list loses just the bad elements.
 */
#include "TamoPreferences.h"
#include "TemporaryPreferences.h"

#include <QtTest>

namespace {

struct Bookmark {
    std::string title;
    int page = 0;
    friend bool operator==(const Bookmark &, const Bookmark &) = default;
};

// Taking ordered_json keeps title before page; the plain json type would sort the keys, and the
// byte comparison in the first test would fail.
void to_json(nlohmann::ordered_json &json, const Bookmark &bookmark)
{
    json = {{"title", bookmark.title}, {"page", bookmark.page}};
}

void from_json(const nlohmann::json &json, Bookmark &bookmark)
{
    // at() throws on a missing key and get_to on a wrong type, so an incomplete bookmark is never
    // accepted with default values.
    json.at("title").get_to(bookmark.title);
    json.at("page").get_to(bookmark.page);
}

} // namespace

class TamoPreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void valueRoundTripsAsOrderedJson()
    {
        TemporaryPreferences preferences;
        TamoPreferences::save(*preferences.store, "last", Bookmark{"Intro", 3});
        // Reading through a reopened store shows that the value was persisted and not just held in
        // memory.
        const SqlitePreferencesStore &reopened = preferences.reopen();
        QCOMPARE(TamoPreferences::load<Bookmark>(reopened, "last"), std::optional<Bookmark>(Bookmark{"Intro", 3}));
        QCOMPARE(reopened.blobList("last")->first(), QByteArray(R"({"title":"Intro","page":3})"));
    }

    void unreadableValuesLoadAsNothing()
    {
        TemporaryPreferences preferences;
        SqlitePreferencesStore &store = *preferences.store;
        QCOMPARE(TamoPreferences::load<Bookmark>(store, "missing"), std::nullopt);
        store.setBool("flag", true);
        QCOMPARE(TamoPreferences::load<Bookmark>(store, "flag"), std::nullopt);
        store.setBlobList("broken", {"{not json"});
        QCOMPARE(TamoPreferences::load<Bookmark>(store, "broken"), std::nullopt);
        store.setBlobList("wrongShape", {R"({"title":5})"});
        QCOMPARE(TamoPreferences::load<Bookmark>(store, "wrongShape"), std::nullopt);
    }

    void listKeepsTheDecodableElementsInOrder()
    {
        TemporaryPreferences preferences;
        SqlitePreferencesStore &store = *preferences.store;
        const QList<Bookmark> saved{{"A", 1}, {"B", 2}, {"C", 3}};
        TamoPreferences::saveList(store, "marks", saved);
        QCOMPARE(TamoPreferences::loadList<Bookmark>(store, "marks"), saved);

        // Of four elements, "garbage" is not JSON and the third has no title, so A and C remain in
        // their order.
        store.setBlobList("marks",
                          {R"({"title":"A","page":1})", "garbage", R"({"page":2})", R"({"title":"C","page":3})"});
        QCOMPARE(TamoPreferences::loadList<Bookmark>(store, "marks"), (QList<Bookmark>{{"A", 1}, {"C", 3}}));

        QVERIFY(TamoPreferences::loadList<Bookmark>(store, "missing").isEmpty());
        store.setInteger("count", 4);
        QVERIFY(TamoPreferences::loadList<Bookmark>(store, "count").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TamoPreferencesTest)
#include "tst_tamo_preferences.moc"
