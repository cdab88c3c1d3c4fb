/*
 * Keeps a table as a list of raw text lines and converts between lines and typed values on demand.
 * Opening leads from the file's bytes to m_lines, the header, the field list and the field
 * definitions. Reading goes through SplitLine, FieldText and TextToValue; posting goes back
 * through ValueToText and JoinLine. m_current names the line m_parts was split from, so code that
 * changes m_lines must set m_current to -1. m_changed is set by edits and drives the save on
 * close.
 */
#include "platform/data/TqzTxtDataset.h"

#include "core/files/StoredPath.h"
#include "core/support/CodePage.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/DateUtils.h"
#include "core/values/NumberFormat.h"
#include "platform/data/DataTexts.h"
#include "platform/data/ETxtException.h"
#include "platform/data/TxtFileText.h"
#include "platform/data/TxtLineFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Saved lines end this way whatever line ends the loaded file had.
const QString lineEnd = QStringLiteral("\r\n");

// Removes only the space character, and only at the end; tabs and leading blanks stay.
QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

// Runs a conversion that raises on bad text and turns the failure into Null, so that one bad field
// does not stop the reading of a record. Only Exception and its descendants are caught.
template<typename Read>
Variant readOrNull(Read read)
{
    try {
        return read();
    } catch (const Exception &) {
        return Variant::null();
    }
}

Variant dateOrNull(double value)
{
    return value == 0 ? Variant::null() : Variant::fromDateTime(value);
}

} // namespace

// The separators are copied from the program's settings here, so a later change of those settings
// does not reach a table that already exists.
TqzTxtDataset::TqzTxtDataset(QObject *AOwner)
    : TDataSet(AOwner)
    , m_thousandSeparator(RegionalSettings::program().ThousandSeparator)
    , m_decimalSeparator(RegionalSettings::program().DecimalSeparator)
    , m_floatFormat(NumberFormat::DefaultPattern)
    , m_currencyFormat(NumberFormat::DefaultPattern)
    , m_dateFormat(DateTimeFormat::DefaultDatePattern)
    , m_timeFormat(DateTimeFormat::DefaultTimePattern)
    , m_dateTimeFormat(DateTimeFormat::DefaultDateTimePattern)
    , m_dbFilter(this)
{
}

TqzTxtDataset::~TqzTxtDataset()
{
    try {
        // Closing has to happen in this destructor: once the base class destructor runs, virtual
        // calls no longer reach the overrides of this class.
        Close();
    } catch (const Exception &) {
        // Nothing can be reported from here; see the header.
    }
}

void TqzTxtDataset::SetTxtFields(const TTxtFields &Value)
{
    m_txtFields.Assign(Value);
}

void TqzTxtDataset::SetReadOnly(bool Value)
{
    if (Active())
        throw Exception(DataTexts::DataSetOpen);
    m_readOnly = Value;
}

TField *TqzTxtDataset::FieldByName(const QString &FieldName) const
{
    TField *field = FindField(FieldName);
    if (!field)
        throw ETxtException(DataTexts::TxtFieldNotFound.arg(FieldName));
    return field;
}

void TqzTxtDataset::SetRecNo(int RecNo)
{
    CheckBrowseMode();
    GotoBookmark(TBookmark{RecNo - 1});
}

// --- opening and closing ------------------------------------------------

void TqzTxtDataset::InternalOpen()
{
    m_dbFilter.SetOptions(FilterOptions());
    m_dbFilter.SetFilter(Filter()); // the fields are resolved anew
    if (!m_isMemory)
        LoadFile();
    // The header leaves m_lines for good, so a memory table opened a second time must not lose its
    // first record as well; m_headerTaken prevents that. LoadFile clears the flag because it
    // brings fresh lines.
    if (m_options.testFlag(tfoHeader) && !m_headerTaken && !m_lines.isEmpty()) {
        m_header = m_lines.takeFirst();
        m_headerTaken = true;
    }
    // Only empty lines at the end are dropped. An empty line between others stays and counts as a
    // record.
    while (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    // This needs m_header from the step above and must come before BuildFieldDefs, which reads the
    // field list. Fields set beforehand take precedence over the names in the header.
    if (m_options.testFlag(tfoHeader) && m_txtFields.Count() == 0 && m_fileType == tftDelimiter)
        DefineFieldsFromHeader();
    BuildFieldDefs();
    m_current = -1;
}

// FileName is a stored name (a text-file connection's setting, a report
// layout): it is opened as StoredPath reads it.
void TqzTxtDataset::LoadFile()
{
    const QString path = StoredPath(m_fileName);
    if (!QFileInfo::exists(path))
        throw ETxtException(DataTexts::TxtFileNotFound.arg(m_fileName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ETxtException(DataTexts::TxtCannotRead.arg(path, file.errorString()));
    const TxtFileText read = TxtFileText::decode(file.readAll());
    // Remembered so that SaveTable writes the file back in the encoding it was read in.
    m_encoding = read.Encoding;
    const QString &text = read.Text;
    m_lines = TxtLineFormat::splitRecords(text, m_delimiter,
                                          m_csvFormat && m_fileType == tftDelimiter);
    m_header.clear();
    m_headerTaken = false;
    m_changed = false;
}

// Fields named by the header have no length limit: a value is never cut.
void TqzTxtDataset::DefineFieldsFromHeader()
{
    QStringList names = TxtLineFormat::splitFields(m_header, m_delimiter, m_csvFormat);
    // A header that ends with the delimiter yields an empty last name: with ";" as delimiter,
    // "A;B;" gives two fields, not three. A lone empty name is kept.
    if (names.size() > 1 && TxtLineFormat::trimControls(names.last()).isEmpty())
        names.removeLast();
    for (const QString &name : std::as_const(names))
        m_txtFields.Add(TxtLineFormat::trimControls(name), tdtString, 0);
}

// Lays the fields out one after another: sizes 5, 3 and 10 give offsets 0, 5 and 8. SplitLine cuts
// fixed-width lines by these offsets. The definitions are added in the order of m_txtFields, since
// a field's index is also used as its position in that list.
void TqzTxtDataset::BuildFieldDefs()
{
    FieldDefs().Clear();
    int offset = 0;
    for (TTxtField &field : m_txtFields) {
        field.SetOffset(offset);
        offset += field.Size();
        FieldDefs().Add(field.FieldName(), field.FieldType(), field.IsString() ? field.Size() : 0);
    }
}

void TqzTxtDataset::InternalClose()
{
    m_current = -1;
    m_parts.clear();
    m_dbFilter.ClearFilter(); // it points at the fields just destroyed
    // Saving comes last, so the cursor and filter are already reset if it raises. m_changed then
    // stays set.
    if (m_autoSave && m_changed)
        SaveTable();
}

// --- reading ------------------------------------------------------------

QStringList TqzTxtDataset::SplitLine(const QString &Line) const
{
    if (m_fileType == tftDelimiter)
        return TxtLineFormat::splitFields(Line, m_delimiter, m_csvFormat);
    QStringList parts;
    parts.reserve(m_txtFields.Count());
    for (const TTxtField &field : m_txtFields)
        parts.append(Line.mid(field.Offset(), field.Size()));
    return parts;
}

bool TqzTxtDataset::InternalGetRecord(int Index)
{
    if (Index < 0 || Index >= m_lines.size())
        return false;
    // The fields of one record are asked for one by one, so the line is split only when the index
    // changes.
    if (Index != m_current) {
        m_parts = SplitLine(m_lines.at(Index));
        m_current = Index;
    }
    return true;
}

// The text of a field in the current record as the line holds it, trimmed
// and cut as the field asks.
QString TqzTxtDataset::FieldText(int Field) const
{
    // A line with too few fields gives an empty text here instead of an error.
    QString text = m_parts.value(Field);
    const TTxtField &field = m_txtFields.GetItem(Field);
    if (!field.IsString())
        return text;
    if (m_options.testFlag(tfoTrimStrFields))
        text = TxtLineFormat::trimControls(text);
    // Cutting comes after trimming, so leading blanks do not use up the size. Size 0 means no
    // limit.
    if (field.Size() > 0 && text.size() > field.Size())
        text.truncate(field.Size());
    return text;
}

Variant TqzTxtDataset::InternalGetFieldValue(int Field) const
{
    if (m_current < 0)
        return Variant::null();
    return TextToValue(Field, FieldText(Field));
}

// The program's settings with the separators of this table, so both reading and writing of numbers
// follow the table.
RegionalSettings TqzTxtDataset::NumberSettings() const
{
    RegionalSettings settings = RegionalSettings::program();
    settings.DecimalSeparator = m_decimalSeparator;
    settings.ThousandSeparator = m_thousandSeparator;
    return settings;
}

// Converts a raw field text to the value of its type. Text is taken by value because trimming, the
// event and the removal of separators all change it, while m_parts must keep the text as the line
// held it.
Variant TqzTxtDataset::TextToValue(int Field, QString Text) const
{
    if (Text.isEmpty())
        return Variant::null();
    const TTxtField &txtField = m_txtFields.GetItem(Field);
    // The padding of a fixed-width column is not part of the value: "AB   " reads as "AB".
    if (txtField.IsString() && m_fileType == tftFixed)
        Text = withoutTrailingBlanks(Text);
    else if (!txtField.IsString())
        Text = TxtLineFormat::trimControls(Text);
    // The event sees the text after trimming and before conversion. It is not called for an empty
    // text, and it may itself empty the text, hence the second check below.
    if (m_onGet)
        m_onGet(Fields(Field), txtField, Text);
    if (Text.isEmpty())
        return Variant::null();
    switch (txtField.DataType()) {
    case tdtString:
    case tdtWideString:
        return Text;
    case tdtInteger: {
        bool ok = false;
        // Text that is no whole number, or one outside the range of int, reads as Null.
        const int value = Text.toInt(&ok);
        return ok ? Variant(value) : Variant::null();
    }
    case tdtFloat:
    case tdtCurrency: {
        const RegionalSettings settings = NumberSettings();
        // With "," for thousands, "1,234.5" becomes "1234.5". When both separators are the same
        // character nothing is removed, as that would take out the decimal separator too and turn
        // 1,5 into 15.
        if (m_thousandSeparator != m_decimalSeparator && !m_thousandSeparator.isNull())
            Text.remove(m_thousandSeparator);
        if (txtField.DataType() == tdtCurrency)
            return readOrNull([&] { return Variant(Currency::fromText(Text, settings)); });
        double value = 0;
        return NumberFormat::tryTextToFloat(Text, settings, &value) ? Variant(value)
                                                                    : Variant::null();
    }
    case tdtDate:
        return readOrNull([&] { return dateOrNull(StrToDateByMask(Text, m_dateFormat)); });
    case tdtTime:
        return readOrNull([&] { return dateOrNull(StrToTimeByMask(Text, m_timeFormat)); });
    case tdtDateTime:
        return readOrNull([&] {
            // Both parts are read from the same text with the same mask and added up, the date as
            // whole days and the time as a fraction of a day.
            return dateOrNull(StrToDateByMask(Text, m_dateTimeFormat)
                              + StrToTimeByMask(Text, m_dateTimeFormat));
        });
    case tdtBool:
        // The comparison is exact, including letter case; any other text that is not empty reads
        // as False, not as Null.
        return Text == m_boolTrue;
    }
    return Variant::null();
}

// --- writing ------------------------------------------------------------

QString TqzTxtDataset::ValueToText(int Field, const Variant &Value) const
{
    // Null is stored as an empty text, without a call of the event; JoinLine pads it in a
    // fixed-width file.
    if (Value.isNull() || Value.isEmpty())
        return {};
    const TTxtField &txtField = m_txtFields.GetItem(Field);
    QString text;
    switch (txtField.DataType()) {
    case tdtString:
    case tdtWideString: text = Value.toText(); break;
    case tdtInteger: text = QString::number(Value.toInt64()); break;
    case tdtFloat:
        text = NumberFormat::formatFloat(Value.toDouble(), m_floatFormat, NumberSettings());
        break;
    case tdtCurrency:
        text = NumberFormat::formatCurrency(Value.toCurrency(), m_currencyFormat,
                                            NumberSettings());
        break;
    case tdtDate: text = DateTimeFormat::format(Value.toDateTime(), m_dateFormat); break;
    case tdtTime: text = DateTimeFormat::format(Value.toDateTime(), m_timeFormat); break;
    case tdtDateTime: text = DateTimeFormat::format(Value.toDateTime(), m_dateTimeFormat); break;
    case tdtBool: text = Value.toBool() ? m_boolTrue : m_boolFalse; break;
    }
    // Numbers stand at the right of their column: 42 in a column of 8 gets six blanks in front. A
    // longer number is not cut here and reaches the size check below.
    if (m_fileType == tftFixed && txtField.IsNumber())
        text = text.rightJustified(txtField.Size(), u' ');
    if (m_onSet)
        m_onSet(Fields(Field), txtField, text);
    // The size is checked after the event, which may have made the text longer. With size 4, the
    // string "ABCDE" is stored as "ABCD", but the number 12345 raises.
    const int size = txtField.Size();
    if (size > 0 && text.size() > size) {
        // Cutting a number or a date would store another value.
        if (!txtField.IsString())
            throw ETxtException(DataTexts::TxtValueTooLong.arg(text, txtField.FieldName(),
                                                               QString::number(size)));
        text.truncate(size);
    }
    return text;
}

QString TqzTxtDataset::JoinLine(const QStringList &Texts) const
{
    QString line;
    for (int i = 0; i < Texts.size(); ++i) {
        const QString &text = Texts.at(i);
        const QString name =
            i < m_txtFields.Count() ? m_txtFields.GetItem(i).FieldName() : QString();
        if (m_fileType == tftFixed) {
            // A line break inside a fixed-width line would split the record in two on the next
            // load, as there are no quotes to protect it.
            if (text.contains(u'\r') || text.contains(u'\n'))
                throw ETxtException(DataTexts::TxtFixedLineBreak.arg(name));
            // Padding each text to its full size keeps the following columns at their offsets.
            line += text.leftJustified(m_txtFields.GetItem(i).Size(), u' ');
            continue;
        }
        if (i > 0)
            line += m_delimiter;
        if (m_csvFormat)
            line += TxtLineFormat::quoteField(text, m_delimiter);
        else if (TxtLineFormat::needsQuoting(text, m_delimiter))
            throw ETxtException(DataTexts::TxtValueNeedsCsv.arg(name));
        else
            line += text;
    }
    return line;
}

// The line of a posted record. Fields whose value did not change keep
// their text as the line held it, so an edit changes only what was edited
// (texts that read as Null, the formatting of numbers, extra fields).
QString TqzTxtDataset::RecordLine(int Index, const QList<Variant> &Values)
{
    // Besides testing the index, this call fills m_parts from the line being edited, which the
    // loop below relies on.
    const bool editing = Index >= 0 && InternalGetRecord(Index);
    QStringList texts;
    for (int i = 0; i < m_txtFields.Count(); ++i) {
        const Variant value = Values.value(i, Variant::null());
        // An integer field holding "007" reads as 7; posting 7 again keeps "007". The raw part is
        // taken, not the trimmed or cut text that was compared.
        if (editing && value == TextToValue(i, FieldText(i)))
            texts.append(m_parts.value(i));
        else
            texts.append(ValueToText(i, value));
    }
    // Fields beyond the defined ones are carried over, so that an edit does not drop them from the
    // line.
    if (editing && m_fileType == tftDelimiter)
        texts.append(m_parts.mid(m_txtFields.Count()));
    return JoinLine(texts);
}

// Stores a record and returns its index; a negative Index appends. The line is built before
// anything changes, so a value that cannot be written raises with the table untouched.
int TqzTxtDataset::InternalPost(int Index, const QList<Variant> &Values)
{
    const QString line = RecordLine(Index, Values);
    const bool appended = Index < 0;
    const bool changed = m_changed;
    QString before;
    if (appended) {
        m_lines.append(line);
        Index = int(m_lines.size()) - 1;
    } else {
        before = std::exchange(m_lines[Index], line);
    }
    // The cached parts belong to the old line and would otherwise still be shown for this index.
    m_current = -1;
    m_changed = true;
    if (m_options.testFlag(tfoSaveTableAfterPost)) {
        // A post whose save fails is undone: the record stays in its edit
        // state, and posting again does not add it twice.
        try {
            SaveTable();
        } catch (...) {
            if (appended)
                m_lines.removeLast();
            else
                m_lines[Index] = before;
            m_current = -1;
            // The earlier state is put back, not simply False, because edits made before this post
            // may still be unsaved.
            m_changed = changed;
            throw;
        }
    }
    return Index;
}

void TqzTxtDataset::InternalDelete(int Index)
{
    // Only the lines in memory change; the file follows when SaveTable runs.
    m_lines.removeAt(Index);
    m_current = -1;
    m_changed = true;
}

void TqzTxtDataset::SaveTable()
{
    if (m_readOnly || (m_isMemory && m_fileName.isEmpty()))
        return;
    QString text;
    if (m_options.testFlag(tfoHeader) && !m_header.isEmpty())
        text += m_header + lineEnd;
    for (const QString &line : std::as_const(m_lines))
        text += line + lineEnd;
    // Each encoding that had a byte order mark gets it back here, since decoding took it off.
    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Utf8: bytes = text.toUtf8(); break;
    case Encoding::Utf8Bom: bytes = "\xEF\xBB\xBF" + text.toUtf8(); break;
    case Encoding::Utf16LE:
        bytes = "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
        break;
    case Encoding::Utf16BE:
        bytes = "\xFE\xFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(text));
        break;
    case Encoding::Legacy: bytes = CodePage::fromUnicode(text, CodePage::legacy()); break;
    }
    const QString path = StoredPath(m_fileName);
    QSaveFile file(path);
    // The old file is replaced only by commit, so a failure in any of the three steps leaves it as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ETxtException(DataTexts::TxtCannotSave.arg(path, file.errorString()));
    // Reached only after a successful save; a failed one leaves the changes marked as unsaved.
    m_changed = false;
}

void TqzTxtDataset::LoadFormStrings(const QStringList &Strings)
{
    m_lines = Strings;
    m_header.clear();
    // The new lines may begin with a header of their own, which the next opening has to take off.
    m_headerTaken = false;
    m_current = -1;
    if (Active())
        First();
}

void TqzTxtDataset::EmptyTable()
{
    // The header and the field definitions stay; only the records go.
    m_lines.clear();
    m_current = -1;
    m_changed = true;
    if (Active())
        First();
}

// --- filter -------------------------------------------------------------

bool TqzTxtDataset::FilterRecord()
{
    // A record must pass both tests; the inherited one is asked only when the filter text lets the
    // record through.
    return m_dbFilter.Evaluate() && TDataSet::FilterRecord();
}

void TqzTxtDataset::FilterChanged()
{
    m_dbFilter.SetOptions(FilterOptions());
    m_dbFilter.SetFilter(Filter());
}

// --- sort ---------------------------------------------------------------

void TqzTxtDataset::Sort(const QStringList &SortFields, bool Desc)
{
    CheckActive();
    if (m_readOnly)
        throw ETxtException(DataTexts::TxtSortReadOnly);
    CheckBrowseMode();
    QList<int> fields;
    for (const QString &name : SortFields)
        fields.append(FieldByName(name)->Index());

    // The sort keys of every record, read once.
    const int count = int(m_lines.size());
    QList<QList<Variant>> keys(count);
    for (int i = 0; i < count; ++i) {
        InternalGetRecord(i);
        for (int field : std::as_const(fields))
            keys[i].append(TextToValue(field, FieldText(field)));
    }
    const auto compareKey = [&](int field, const Variant &a, const Variant &b) {
        const TFieldType type = m_txtFields.GetItem(field).FieldType();
        if (IsNumberFieldType(type) || IsDateTimeFieldType(type)) {
            // Null counts as 0 among numbers and dates, so it sorts after negative values and
            // before positive ones.
            const double x = a.isNull() ? 0 : a.toDouble();
            const double y = b.isNull() ? 0 : b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        return QString::compare(a.toText(), b.toText(), Qt::CaseSensitive);
    };
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int left, int right) {
        for (int k = 0; k < fields.size(); ++k) {
            const int c = compareKey(fields[k], keys[left][k], keys[right][k]);
            // Descending order turns the comparison round instead of reversing the result, so that
            // records with equal keys keep their order in both directions. Later fields are
            // compared only when the earlier ones are equal.
            if (c != 0)
                return Desc ? c > 0 : c < 0;
        }
        return false;
    });
    QStringList sorted;
    sorted.reserve(count);
    // For lines c, a, b sorted by their text, order is 1, 2, 0 and the result is a, b, c.
    for (int index : std::as_const(order))
        sorted.append(m_lines.at(index));
    m_lines = std::move(sorted);
    m_current = -1;
    m_changed = true;
    First();
}
