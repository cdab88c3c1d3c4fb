#include "core/files/FileUtils.h"
#include "core/files/IniUtils.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonValue.h"
#include "core/support/CoreTexts.h"
#include "designer/CallStackView.h"
#include "designer/DesignerInfoTabs.h"
#include "designer/DesignerTexts.h"

#include "tests/designer/DebuggerTestSupport.h"

#include <QProcess>
#include <QTcpServer>
#include <QTest>

namespace {

// What curl received: the head (status line and headers) and the body.
struct Reply
{
    QByteArray head;
    QByteArray body;

    QByteArray Header(const QByteArray &name) const
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    JsonValue Json() const { return JsonReader::parse(QString::fromUtf8(body)); }
};

// curl against the endpoint, started now and read once it has ended; the
// window's events flow meanwhile (the endpoint runs scripts through them).
class Curl
{
public:
    explicit Curl(const QStringList &arguments)
    {
        m_process.start(QStringLiteral("curl"),
                        QStringList{"-s", "-S", "-i", "--max-time", "120"} + arguments);
    }
    bool Done() const { return m_process.state() == QProcess::NotRunning; }
    Reply Wait()
    {
        WaitWithEvents([this] { return Done(); });
        const QByteArray out = m_process.readAllStandardOutput();
        const qsizetype end = out.indexOf("\r\n\r\n");
        return {out.left(end), end < 0 ? QByteArray() : out.mid(end + 4)};
    }

private:
    QProcess m_process;
};

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString url(quint16 port, const QString &path = QStringLiteral("/"))
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

QStringList post(quint16 port, const QByteArray &body)
{
    return {"-X", "POST", "--data-binary", QString::fromUtf8(body), url(port)};
}

// Switches the endpoint on, on a free loopback port.
quint16 switchOn(DebuggerTestBed &t)
{
    const quint16 port = freePort();
    IniWriteInteger(t.form->SettingsFileName(), DesignerTexts::SectionSettings, DesignerTexts::KeyDebugPort, port);
    t.Trigger(DesignerCommandId::Debug);
    return port;
}

QStringList callStack(DebuggerTestBed &t)
{
    return t.form->findChild<DesignerInfoTabs *>("InfoTabs")->CallStack()->Lines();
}

void rowScript(TJuxtornScript &script)
{
    auto *row = AddAction<TRunTestRow>(script, script, "Row");
    row->Values = {"n=1"};
}

} // namespace

class TestDebugEndpoint : public QObject
{
    Q_OBJECT

private slots:
    void pingAndStatusRunNothing()
    {
        DebuggerTestBed t(rowScript);
        const quint16 port = switchOn(t);
        QVERIFY(t.form->Command(DesignerCommandId::Debug)->isChecked());
        QVERIFY(t.form->Endpoint().Active());
        QCOMPARE(Curl(post(port, "{\"cmd\":\"ping\"}")).Wait().body, QByteArray("{\"ok\":\"1\"}"));
        QCOMPARE(Curl(post(port, "{\"cmd\":\"status\"}")).Wait().body,
                 QByteArray("{\"error\":\"\",\"status\":0}"));
        const Reply unknown = Curl(post(port, "{\"cmd\":\"tbl\"}")).Wait();
        QCOMPARE(unknown.Json().find(u"error")->toString(), CoreTexts::UnknownCommand + "tbl");
        QVERIFY(callStack(t).isEmpty());
        // Unchecked, nobody answers.
        t.Trigger(DesignerCommandId::Debug);
        QVERIFY(!t.form->Endpoint().Active());
        QVERIFY(Curl(post(port, "{\"cmd\":\"ping\"}")).Wait().head.isEmpty());
    }

    void getRunsTheOpenScriptAndSendsItsFile()
    {
        QString report;
        DebuggerTestBed t([&](TJuxtornScript &script) {
            AddAction<TRunTestValue>(script, script, "Name")->Template = QStringLiteral("%Request.SearchScript%");
            AddAction<TRunTestReply>(script, script, "Send");
        });
        report = t.bed.folder.path() + QStringLiteral("/Report1.pdf");
        WriteBytes(report, "%PDF-1.4 report");
        qobject_cast<TRunTestReply *>(t.Script().ActionByName("Send"))->Text = report;
        const quint16 port = switchOn(t);

        const Reply reply = Curl({url(port, "/anything/Report1")}).Wait();
        QCOMPARE(reply.body, QByteArray("%PDF-1.4 report"));
        QCOMPARE(reply.Header("Content-Type"), QByteArray("application/pdf"));
        QCOMPARE(reply.Header("status"), QByteArray("ok"));
        QCOMPARE(qobject_cast<TRunTestValue *>(t.Script().ActionByName("Name"))->Text, QString("Report1"));
        // Without a further "/" the whole path names the script.
        Curl({url(port, "/Report2")}).Wait();
        QCOMPARE(qobject_cast<TRunTestValue *>(t.Script().ActionByName("Name"))->Text, QString("Report2"));

        // "dl" serves the open script's folder, and nothing outside it.
        const Reply file = Curl({"-H", "cmd: dl", "-H", "fileName: Report1.pdf", "-X", "POST", url(port)}).Wait();
        QCOMPARE(file.body, QByteArray("%PDF-1.4 report"));
        const Reply outside =
            Curl({"-H", "cmd: dl", "-H", "fileName: ../x.pdf", "-X", "POST", url(port)}).Wait();
        QCOMPARE(outside.Header("status"), QByteArray("error"));
        QVERIFY(outside.Header("error").contains("outside the folder"));
    }

    void versionOneWithAndWithoutVer()
    {
        DebuggerTestBed t(rowScript);
        const quint16 port = switchOn(t);
        const Reply enveloped = Curl(post(port, "{\"Object\":\"{\\\"CDS_database_id\\\":\\\"any\\\"}\"}")).Wait();
        const JsonValue outer = enveloped.Json();
        QVERIFY(outer.find(u"Object") && outer.find(u"Object")->isString());
        const JsonValue inner = JsonReader::parse(outer.find(u"Object")->toString());
        QCOMPARE(inner.find(u"Error")->toBool(), false);
        QCOMPARE(inner.find(u"Lines")->elements().size(), size_t(1));

        const JsonValue direct = Curl(post(port, "{\"ver\":1,\"CDS_database_id\":\"any\"}")).Wait().Json();
        QVERIFY(!direct.find(u"Object"));
        QCOMPARE(direct.find(u"Error")->toBool(), false);
        QCOMPARE(direct.find(u"Lines")->elements().size(), size_t(1));

        const JsonValue searched = Curl(post(port, "{\"cmd\":\"Search\",\"table\":\"t\"}")).Wait().Json();
        QCOMPARE(searched.find(u"error")->toString(), QString());
        QCOMPARE(searched.find(u"Rows")->elements().size(), size_t(1));
    }

    void aBodyThatIsNotJsonIsKeptAndAnswered()
    {
        DebuggerTestBed t(rowScript);
        const quint16 port = switchOn(t);
        const Reply reply = Curl(post(port, "not json {")).Wait();
        QCOMPARE(ReadBytes(ProductDataPath() + "jsonerror.log"), QByteArray("not json {"));
        QCOMPARE(reply.Header("error"), QByteArray("Cannot parse json"));
        const JsonValue inner = JsonReader::parse(reply.Json().find(u"Object")->toString());
        QCOMPARE(inner.find(u"Error")->toBool(), true);
        QCOMPARE(inner.find(u"Message")->toString(), QString("Cannot parse json"));
        QVERIFY(callStack(t).isEmpty());
    }

    void aRequestHeldAtABreakpointEndsWithStop()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestLog>(script, script, "A")->SetBreakPoint(true);
            rowScript(script);
        });
        const quint16 port = switchOn(t);
        Curl held(post(port, "{\"cmd\":\"Search\",\"table\":\"t\"}"));
        QVERIFY(t.WaitPausedAt("A"));
        QVERIFY(!held.Done());
        t.Trigger(DesignerCommandId::Stop);
        const JsonValue reply = held.Wait().Json();
        QCOMPARE(reply.find(u"error")->toString(), CoreTexts::StoppedByUser);
        QCOMPARE(reply.find(u"Rows")->elements().size(), size_t(0));
    }

    void twoRequestsAreServedInTurn()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestLog>(script, script, "A")->SetBreakPoint(true);
            rowScript(script);
        });
        const quint16 port = switchOn(t);
        Curl first(post(port, "{\"cmd\":\"Search\",\"table\":\"t\"}"));
        Curl second(post(port, "{\"cmd\":\"Search\",\"table\":\"t\"}"));
        QVERIFY(t.WaitPausedAt("A"));
        // The other request waits for this run: no second start meanwhile.
        QTest::qWait(300);
        QCOMPARE(callStack(t).filter("[Started]").size(), 1);
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(WaitWithEvents([&] { return callStack(t).filter("[Started]").size() == 2; }));
        QVERIFY(t.WaitPausedAt("A"));
        t.Trigger(DesignerCommandId::Run);
        for (Curl *request : {&first, &second}) {
            const JsonValue reply = request->Wait().Json();
            QCOMPARE(reply.find(u"error")->toString(), QString());
            QCOMPARE(reply.find(u"Rows")->elements().size(), size_t(1));
        }
        // One run after the other, never interleaved.
        QStringList marks;
        for (const QString &line : callStack(t)) {
            if (line.startsWith("[Started]") || line.startsWith("[Finished]"))
                marks.append(line.left(10));
        }
        QCOMPARE(marks, QStringList({"[Started] ", "[Finished]", "[Started] ", "[Finished]"}));
    }

    // The request reads its reply while its run ends, so a Run of the
    // user's that starts the moment the script is free is a run of its own
    // and the request answers from the run it started.
    void aRequestIsDoneWithTheScriptBeforeAnotherRunCanStart()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestLog>(script, script, "A")->SetBreakPoint(true);
            rowScript(script);
        });
        const quint16 port = switchOn(t);
        // Looked at as the run tells its end, while its thread still waits:
        // once that call returns, the script is free for the next run.
        bool endTold = false;
        bool requestOpenAfterEnd = true;
        const std::function<void()> tellEnd = t.form->Debugger().OnRunEnded;
        t.form->Debugger().OnRunEnded = [&] {
            tellEnd();
            endTold = true;
            requestOpenAfterEnd = t.form->Endpoint().RequestInProgress();
        };
        Curl request(post(port, "{\"cmd\":\"Search\",\"table\":\"t\"}"));
        QVERIFY(t.WaitPausedAt("A"));
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(WaitWithEvents([&] { return endTold; }));
        QVERIFY(!requestOpenAfterEnd);
        QVERIFY(t.WaitIdle());
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("A"));
        const JsonValue reply = request.Wait().Json();
        QCOMPARE(reply.find(u"error")->toString(), QString());
        QCOMPARE(reply.find(u"Rows")->elements().size(), size_t(1));
        t.Trigger(DesignerCommandId::Stop);
        QVERIFY(t.WaitIdle());
    }

    void closingAnswersAHeldRequestFirst()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestLog>(script, script, "A")->SetBreakPoint(true);
        });
        const quint16 port = switchOn(t);
        Curl held(post(port, "{\"ver\":1,\"CDS_database_id\":\"any\"}"));
        QVERIFY(t.WaitPausedAt("A"));
        QVERIFY(t.form->close());
        const JsonValue reply = held.Wait().Json();
        QCOMPARE(reply.find(u"Error")->toBool(), true);
        QCOMPARE(reply.find(u"Message")->toString(), CoreTexts::StoppedByUser);
        t.form.reset();
    }

    void newWaitsForARequestAndServesTheNewScript()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestLog>(script, script, "A")->SetBreakPoint(true);
        });
        const quint16 port = switchOn(t);
        Curl held(post(port, "{\"cmd\":\"Search\",\"table\":\"t\"}"));
        QVERIFY(t.WaitPausedAt("A"));
        TJuxtornScript *before = &t.Script();
        t.Trigger(DesignerCommandId::New);
        // The request was answered before its script went.
        QVERIFY(!t.form->Endpoint().RequestInProgress());
        QCOMPARE(held.Wait().Json().find(u"error")->toString(), CoreTexts::StoppedByUser);
        QVERIFY(&t.Script() != before);
        // The endpoint stays on and runs the script that is open now.
        const JsonValue reply = Curl(post(port, "{\"cmd\":\"Search\",\"table\":\"t\"}")).Wait().Json();
        QCOMPARE(reply.find(u"error")->toString(), QString());
        QCOMPARE(reply.find(u"Rows")->elements().size(), size_t(0));
    }

    void filesOfAScriptWithoutAFileAreRefused()
    {
        DebuggerTestBed t(rowScript);
        t.Trigger(DesignerCommandId::New);
        const quint16 port = switchOn(t);
        const JsonValue upload =
            Curl(post(port, "{\"cmd\":\"SendImg\",\"filename\":\"a.jpg\",\"data\":\"AAAA\"}")).Wait().Json();
        QCOMPARE(upload.find(u"error")->toString(), DesignerTexts::NoScriptFolder);
        const Reply download = Curl({"-H", "cmd: dl", "-H", "fileName: a.jpg", "-X", "POST", url(port)}).Wait();
        QCOMPARE(download.Header("error"), DesignerTexts::NoScriptFolder.toUtf8());
    }

    void debugOnAPortInUseShowsTheErrorAndStaysUnchecked()
    {
        DebuggerTestBed t(rowScript);
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        IniWriteInteger(t.form->SettingsFileName(), DesignerTexts::SectionSettings, DesignerTexts::KeyDebugPort,
                        occupant.serverPort());
        t.Trigger(DesignerCommandId::Debug);
        QVERIFY(!t.form->Command(DesignerCommandId::Debug)->isChecked());
        QVERIFY(!t.form->Endpoint().Active());
        QCOMPARE(t.bed.notifier->Messages().size(), 1);
    }
};

QTEST_MAIN(TestDebugEndpoint)
#include "test_DebugEndpoint.moc"
