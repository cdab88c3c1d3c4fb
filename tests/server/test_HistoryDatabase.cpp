/*
 * Runs the history database against each kind of store that is at hand: embedded, SQLite files,
 * PostgreSQL and MariaDB. Rows go in through THistoryDatabase and are read back with plain queries
 * or counts, so that writing is checked independently. Date-times are numbers counted in days,
 * which is why the tests add 1 for a day and 1.0 / 86400 for a second. Some stores outlive the
 * test, so rows carry a trigger name of their own and are deleted at the end.
 */
#include "HistoryKinds.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "server/THistoryDatabase.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct Kind
{
    const char *name;
    // Called only when the kind's turn comes; an empty result means that this database is not
    // available here, and the kind is passed over.
    std::function<std::optional<HistorySettings>()> settings;
};

} // namespace

// Every kind of history database takes a row, gives it back with its
// date-times to the millisecond, and deletes by trigger and start.
TEST(HistoryDatabase, RowsRoundTripOnEveryKind)
{
    DataFolderGuard data;
    SharedSettingsGuard keep;
    // Maps drive H to the data folder, so H:\stored.s3db has to end up there as stored.s3db. The
    // last check of the test looks for that file.
    SetProgramStoredPathDrives({{u'H', data.path()}});
    const Kind kinds[] = {
        {"embedded", [] { return std::optional<HistorySettings>(HistorySettings{}); }},
        {"SQLite file",
         [&data] {
             HistorySettings settings;
             settings.Provider = "SQLite";
             settings.Database = data.path() + "outside.s3db";
             return std::optional<HistorySettings>(settings);
         }},
        {"SQLite file named on a drive",
         [] {
             HistorySettings settings;
             settings.Provider = "SQLite";
             settings.Database = "H:\\stored.s3db";
             return std::optional<HistorySettings>(settings);
         }},
        {"PostgreSQL", [] { return HavePostgres() ? std::optional<HistorySettings>(PostgresHistory()) : std::nullopt; }},
        {"MariaDB", MariaDbHistory},
    };
    // Time and process id together keep this run's rows apart from those of earlier or parallel
    // runs in a shared database server.
    const QString name = "Round" + QString::number(QDateTime::currentMSecsSinceEpoch()) + "x"
                         + QString::number(QCoreApplication::applicationPid());
    const double started = DateTimeCodec::encodeDate(2026, 3, 2) + DateTimeCodec::encodeTime(10, 11, 12, 345);
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::optional<HistorySettings> settings = kind.settings();
        if (!settings)
            continue;
        THistoryDatabase database(*settings);
        database.Open();
        THistoryRow row;
        row.TriggerName = name;
        row.Started = started;
        row.Finished = started + 1.0 / 86400;
        row.Status = 3;
        row.Log = QStringLiteral("[Started]  10:11:12\r\n[Error]    K\u00f6ln 'quoted'\r\n");
        row.LogCount = 2;
        row.TriggerNote = "note";
        database.Insert(row);
        // The second row starts two days after the first, which leaves room for a deletion limit
        // between them.
        row.Started = started + 2;
        database.Insert(row);

        QSqlQuery query(database.Database());
        ASSERT_TRUE(query.prepare("SELECT Started, Finished, Status, Log, LogCount, TriggerNote FROM History "
                                  "WHERE TriggerName = :name ORDER BY Id"));
        query.bindValue(":name", name);
        ASSERT_TRUE(query.exec());
        ASSERT_TRUE(query.next());
        // Some drivers hand back a QDateTime and others the stored text. Both are brought to the
        // same form, with milliseconds, before comparing.
        const auto text = [](const QVariant &value) {
            return value.metaType().id() == QMetaType::QDateTime
                       ? value.toDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz")
                       : value.toString();
        };
        EXPECT_EQ(text(query.value(0)), "2026-03-02 10:11:12.345");
        EXPECT_EQ(text(query.value(1)), "2026-03-02 10:11:13.345");
        EXPECT_EQ(query.value(2).toInt(), 3);
        // The log holds an umlaut, single quotes and CRLF line ends, all of which have to come
        // back unchanged.
        EXPECT_EQ(query.value(3).toString(), row.Log);
        EXPECT_EQ(query.value(4).toInt(), 2);
        EXPECT_EQ(query.value(5).toString(), "note");

        // The limit lies one day after the first start and one day before the second, so only the
        // first row goes. Running the prepared query again uses the name already bound and counts
        // what is left.
        database.DeleteOlder(name, started + 1);
        ASSERT_TRUE(query.exec());
        int left = 0;
        while (query.next())
            ++left;
        EXPECT_EQ(left, 1);
        // Three days after the first start is past both rows, so none stays behind in a database
        // that outlives the test.
        database.DeleteOlder(name, started + 3);
    }
    EXPECT_TRUE(QFile::exists(data.path() + "stored.s3db"));
}

namespace {

// The process's time zone for the lifetime of the object.
class TimeZoneScope
{
public:
    // Whether TZ was set is kept apart from its value, because qgetenv gives an empty result for
    // an unset variable too. Both are read before the body changes TZ, and tzset makes the C
    // library take up the new zone.
    explicit TimeZoneScope(const char *zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~TimeZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    // A copy would put the old zone back a second time, possibly while another scope still needs
    // its own.
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

} // namespace

// The stored text of a date-time: its calendar fields to the millisecond,
// whatever the local time-zone rules say of that hour (here: a zone whose
// summer time skips 02:00 to 03:00 on 2026-03-29).
TEST(HistoryDatabase, DateTimeTextTable)
{
    // Needs a name: an unnamed object would restore the old zone at the end of this line, before
    // the cases run.
    const TimeZoneScope zone("Europe/Berlin");
    struct Case
    {
        int year, month, day, hour, minute, second, msec;
        const char *text;
    };
    // In Berlin 02:30 on 2026-03-29 does not exist, so going through local time would shift the
    // hour. The other rows cover years 1 and 9999 and a single millisecond after midnight.
    const Case cases[] = {
        {2026, 3, 2, 10, 11, 12, 345, "2026-03-02 10:11:12.345"},
        {1, 1, 1, 0, 0, 0, 0, "0001-01-01 00:00:00.000"},
        {1899, 12, 30, 0, 0, 0, 1, "1899-12-30 00:00:00.001"},
        {1850, 6, 15, 18, 30, 0, 0, "1850-06-15 18:30:00.000"},
        {9999, 12, 31, 23, 59, 59, 999, "9999-12-31 23:59:59.999"},
        // The hour that summer time skips in Europe and America.
        {2026, 3, 29, 2, 30, 0, 0, "2026-03-29 02:30:00.000"},
        {2026, 3, 8, 2, 30, 0, 0, "2026-03-08 02:30:00.000"},
    };
    for (const Case &c : cases) {
        const double value = DateTimeCodec::combine(DateTimeCodec::encodeDate(c.year, c.month, c.day),
                                                    DateTimeCodec::encodeTime(c.hour, c.minute, c.second, c.msec));
        EXPECT_EQ(THistoryDatabase::DateTimeText(value), QString::fromLatin1(c.text));
    }
}

TEST(HistoryDatabase, UnknownProviderIsRefused)
{
    HistorySettings settings;
    settings.Provider = "Paradox";
    try {
        // The constructor alone has to throw, since Open is not called. If it does not, FAIL
        // reports that and leaves the test.
        THistoryDatabase database(settings);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Unknown history provider \"Paradox\".");
    }
}

// In a transaction of several rows, a row the database refuses is rolled
// back alone: the others are committed, and the refused one has its reason.
TEST(HistoryDatabase, ARefusedRowFailsAloneInItsTransactionOnEveryKind)
{
    DataFolderGuard data;
    for (const HistoryKind &kind : HistoryKinds(data.path())) {
        SCOPED_TRACE(kind.Name);
        const QString name = UniqueTriggerName("Each");
        THistoryDatabase database(kind.Settings);
        database.Open();
        // The reasons come back in the order of the rows, an empty one meaning that the row was
        // written. Here the middle row is refused, so the rows before and after it make the count
        // of 2.
        const QStringList reasons = database.InsertEach(
            {HistoryRowOf(name), HistoryRowOf(RefusedTriggerName(name)), HistoryRowOf(name, 1)});
        // Stops the test on a wrong size, as the lines below index the list.
        ASSERT_EQ(reasons.size(), 3);
        EXPECT_EQ(reasons[0], "");
        EXPECT_NE(reasons[1], "");
        EXPECT_EQ(reasons[2], "");
        EXPECT_EQ(CountHistoryRows(kind.Settings, name), 2);

        // The same rows all at once: none is written.
        EXPECT_THROW(database.InsertAll({HistoryRowOf(name, 2), HistoryRowOf(RefusedTriggerName(name))}),
                     Exception);
        // InsertAll got a good row ahead of the refused one. The count stays at 2 only if that
        // good row was rolled back as well.
        EXPECT_EQ(CountHistoryRows(kind.Settings, name), 2);
        database.DeleteOlder(name, DateTimeCodec::now());
    }
}
