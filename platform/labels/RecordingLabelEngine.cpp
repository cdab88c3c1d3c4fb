/*
 * Stands in for the label software by writing calls down as short texts and returning preset
 * outcomes. The engine creates the objects, and they pass every text back to its Record, so one
 * list shows the order of calls across engines, labels and variables. The objects hold a reference
 * to the engine, and some record a last entry when destroyed, so the engine must outlive them.
 * Plain queries such as Width, Port or ErrorText leave no entry.
 */
#include "platform/labels/RecordingLabelEngine.h"

#include "core/support/Exception.h"

namespace {

class RecordedVariable : public NiceLabelVariable
{
public:
    RecordedVariable(RecordingLabelEngine &engine, QString name) : m_engine(engine), m_name(std::move(name)) {}
    // Both texts go into a single arg call, so a name that happens to contain %2 is not filled in
    // with the value.
    void SetValue(const QString &Value) override { m_engine.Record(QStringLiteral("set %1=%2").arg(m_name, Value)); }
    QString Name() override { return m_name; }
    // Every recorded variable is one the label asks a value for.
    int IntegerProperty(int) override { return 1; }

private:
    RecordingLabelEngine &m_engine;
    QString m_name;
};

class RecordedLabel : public NiceLabelDocument
{
public:
    // The port starts as the engine's InitialPort, and SetPort changes it for this label only.
    RecordedLabel(RecordingLabelEngine &engine) : m_engine(engine), m_port(engine.InitialPort) {}
    ~RecordedLabel() override { m_engine.Record(QStringLiteral("release label")); }

    std::unique_ptr<NiceLabelVariable> Variable(const QString &Name) override
    {
        // Recorded before the lookup, so a request for an unknown variable shows up too. The match
        // ignores case, but the variable keeps the spelling asked for: with "SKU" in the list,
        // "sku" is found and named "sku".
        m_engine.Record(QStringLiteral("variable %1").arg(Name));
        if (!m_engine.Variables.contains(Name, Qt::CaseInsensitive))
            return nullptr;
        return std::make_unique<RecordedVariable>(m_engine, Name);
    }
    int VariableCount() override { return int(m_engine.Variables.size()); }
    std::unique_ptr<NiceLabelVariable> VariableAt(int Position) override
    {
        m_engine.Record(QStringLiteral("variable #%1").arg(Position));
        // Position 1 reads index 0; value() returns an empty string outside the list, so such a
        // position gives a variable with an empty name.
        return std::make_unique<RecordedVariable>(m_engine, m_engine.Variables.value(Position - 1));
    }
    int Width() override { return m_engine.LabelWidth; }
    int Height() override { return m_engine.LabelHeight; }
    bool WritePreview(const QString &FileName, int Width, int Height) override
    {
        // No image is written: the name and size are only recorded, as in "preview a.png 200x100",
        // and the result is the preset one.
        m_engine.Record(QStringLiteral("preview %1 %2x%3").arg(FileName).arg(Width).arg(Height));
        return m_engine.PreviewSucceeds;
    }
    void SetPrinterName(const QString &PrinterName) override
    {
        m_engine.Record(QStringLiteral("printer %1").arg(PrinterName));
    }
    void SetPort(const QString &Port) override
    {
        m_engine.Record(QStringLiteral("port %1").arg(Port));
        m_port = Port;
    }
    QString Port() override { return m_port; }
    bool Print(const QString &Copies) override
    {
        m_engine.Record(QStringLiteral("print %1").arg(Copies));
        return m_engine.PrintSucceeds;
    }

private:
    RecordingLabelEngine &m_engine;
    QString m_port;
};

class RecordedNiceEngine : public NiceLabelEngine
{
public:
    explicit RecordedNiceEngine(RecordingLabelEngine &engine) : m_engine(engine) {}

    std::unique_ptr<NiceLabelDocument> OpenLabel(const QString &FileName) override
    {
        m_engine.Record(QStringLiteral("open %1").arg(FileName));
        // The attempt is already recorded at this point, so a refused open appears in the list
        // without a "release label" after it.
        if (!m_engine.OpenSucceeds)
            return nullptr;
        return std::make_unique<RecordedLabel>(m_engine);
    }
    QString ErrorText() override { return m_engine.ErrorText; }
    void Quit() override { m_engine.Record(QStringLiteral("quit")); }

private:
    RecordingLabelEngine &m_engine;
};

class RecordedDymoSdk : public DymoLabelSdk
{
public:
    explicit RecordedDymoSdk(RecordingLabelEngine &engine) : m_engine(engine) {}
    // Records directly instead of through Call, since an exception leaving a destructor would end
    // the program.
    ~RecordedDymoSdk() override { m_engine.Record(QStringLiteral("disconnect")); }

    void OpenLabel(const QString &FileName) override { Call(QStringLiteral("open %1").arg(FileName)); }
    void SetField(const QString &Name, const QString &Value) override
    {
        Call(QStringLiteral("field %1=%2").arg(Name, Value));
    }
    void SelectPrinter(const QString &PrinterName) override
    {
        Call(QStringLiteral("printer %1").arg(PrinterName));
    }
    void Print(int Copies) override { Call(QStringLiteral("print %1").arg(Copies)); }

private:
    // Records first and throws second, so a failing call is listed as well. While DymoFailure
    // holds a text, every SDK call that comes through here fails with it; connecting does not.
    void Call(const QString &call)
    {
        m_engine.Record(call);
        if (!m_engine.DymoFailure.isEmpty())
            throw Exception(m_engine.DymoFailure);
    }

    RecordingLabelEngine &m_engine;
};

} // namespace

std::unique_ptr<NiceLabelEngine> RecordingLabelEngine::CreateNiceEngine(const QString &ProgId)
{
    Record(QStringLiteral("create %1").arg(ProgId));
    return std::make_unique<RecordedNiceEngine>(*this);
}

std::unique_ptr<DymoLabelSdk> RecordingLabelEngine::CreateDymoSdk(const QString &ClassId)
{
    Record(QStringLiteral("connect %1").arg(ClassId));
    return std::make_unique<RecordedDymoSdk>(*this);
}

// The lock lets objects used on different threads add to the same list. It covers the list alone,
// so the preset outcomes should be set before those threads start.
void RecordingLabelEngine::Record(const QString &call)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append(call);
}

QStringList RecordingLabelEngine::Calls() const
{
    // The copy is made under the lock, so calls recorded later do not change what the caller
    // received.
    QMutexLocker lock(&m_mutex);
    return m_calls;
}
