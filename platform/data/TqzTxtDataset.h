#pragma once

#include "core/values/RegionalSettings.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TTxtFields.h"
#include "platform/data/TxtFileText.h"
#include "platform/data/TqzDBFilter.h"

#include <QStringList>

#include <functional>

// A dataset whose records are the lines of a text: fields separated by a
// delimiter (optionally quoted as CSV) or in fixed-width columns. The lines
// come from FileName or, for a memory table, from LoadFormStrings; edits
// change the lines in memory and SaveTable writes them back.
//
// Field texts convert to values with the table's own formats and
// separators; a text that does not convert reads as Null. Saving goes
// through a temporary file, so a failed save leaves the old file whole.
class TqzTxtDataset : public TDataSet
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(TTxtFileType FileType READ FileType WRITE SetFileType)
    Q_PROPERTY(QChar Delimiter READ Delimiter WRITE SetDelimiter)
    Q_PROPERTY(TTxtFileOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(bool CsvFormat READ CsvFormat WRITE SetCsvFormat)
    Q_PROPERTY(bool IsMemory READ IsMemory WRITE SetIsMemory)
    Q_PROPERTY(bool AutoSave READ AutoSave WRITE SetAutoSave)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QChar ThousandSeparator READ ThousandSeparator WRITE SetThousandSeparator)
    Q_PROPERTY(QChar DecimalSeparator READ DecimalSeparator WRITE SetDecimalSeparator)
    Q_PROPERTY(QString FloatFormat READ FloatFormat WRITE SetFloatFormat)
    Q_PROPERTY(QString CurrencyFormat READ CurrencyFormat WRITE SetCurrencyFormat)
    Q_PROPERTY(QString DateFormat READ DateFormat WRITE SetDateFormat)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE SetTimeFormat)
    Q_PROPERTY(QString DateTimeFormat READ DateTimeFormat WRITE SetDateTimeFormat)
    Q_PROPERTY(QString EmptyDate READ EmptyDate WRITE SetEmptyDate)
    Q_PROPERTY(QString EmptyTime READ EmptyTime WRITE SetEmptyTime)
    Q_PROPERTY(QString BoolTrue READ BoolTrue WRITE SetBoolTrue)
    Q_PROPERTY(QString BoolFalse READ BoolFalse WRITE SetBoolFalse)

public:
    enum TTxtFileType { tftDelimiter, tftFixed };
    Q_ENUM(TTxtFileType)
    enum TTxtFileOption { tfoHeader = 0x1, tfoTrimStrFields = 0x2, tfoSaveTableAfterPost = 0x4 };
    Q_DECLARE_FLAGS(TTxtFileOptions, TTxtFileOption)
    Q_FLAG(TTxtFileOptions)

    // May change a field's text on its way from a line to a value or back.
    using TOnFieldDataCorrect =
        std::function<void(TField *Field, const TTxtField &TxtField, QString &s)>;

    explicit TqzTxtDataset(QObject *AOwner = nullptr);
    // Closes first; a failed save on this close is lost with the object, so
    // callers that must know close the table themselves.
    ~TqzTxtDataset() override;

    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &Value) { m_fileName = Value; }
    TTxtFileType FileType() const { return m_fileType; }
    void SetFileType(TTxtFileType Value) { m_fileType = Value; }
    QChar Delimiter() const { return m_delimiter; }
    void SetDelimiter(QChar Value) { m_delimiter = Value; }
    TTxtFileOptions Options() const { return m_options; }
    void SetOptions(TTxtFileOptions Value) { m_options = Value; }
    bool CsvFormat() const { return m_csvFormat; }
    void SetCsvFormat(bool Value) { m_csvFormat = Value; }
    TTxtFields &TxtFields() { return m_txtFields; }
    const TTxtFields &TxtFields() const { return m_txtFields; }
    void SetTxtFields(const TTxtFields &Value);
    bool IsMemory() const { return m_isMemory; }
    void SetIsMemory(bool Value) { m_isMemory = Value; }
    bool AutoSave() const { return m_autoSave; }
    void SetAutoSave(bool Value) { m_autoSave = Value; }
    bool ReadOnly() const { return m_readOnly; }
    // Only while closed.
    void SetReadOnly(bool Value);
    QChar ThousandSeparator() const { return m_thousandSeparator; }
    void SetThousandSeparator(QChar Value) { m_thousandSeparator = Value; }
    QChar DecimalSeparator() const { return m_decimalSeparator; }
    void SetDecimalSeparator(QChar Value) { m_decimalSeparator = Value; }
    const QString &FloatFormat() const { return m_floatFormat; }
    void SetFloatFormat(const QString &Value) { m_floatFormat = Value; }
    const QString &CurrencyFormat() const { return m_currencyFormat; }
    void SetCurrencyFormat(const QString &Value) { m_currencyFormat = Value; }
    const QString &DateFormat() const { return m_dateFormat; }
    void SetDateFormat(const QString &Value) { m_dateFormat = Value; }
    const QString &TimeFormat() const { return m_timeFormat; }
    void SetTimeFormat(const QString &Value) { m_timeFormat = Value; }
    const QString &DateTimeFormat() const { return m_dateTimeFormat; }
    void SetDateTimeFormat(const QString &Value) { m_dateTimeFormat = Value; }
    const QString &EmptyDate() const { return m_emptyDate; }
    void SetEmptyDate(const QString &Value) { m_emptyDate = Value; }
    const QString &EmptyTime() const { return m_emptyTime; }
    void SetEmptyTime(const QString &Value) { m_emptyTime = Value; }
    const QString &BoolTrue() const { return m_boolTrue; }
    void SetBoolTrue(const QString &Value) { m_boolTrue = Value; }
    const QString &BoolFalse() const { return m_boolFalse; }
    void SetBoolFalse(const QString &Value) { m_boolFalse = Value; }
    void SetOnGetFieldDataCorrect(TOnFieldDataCorrect Event) { m_onGet = std::move(Event); }
    void SetOnSetFieldDataCorrect(TOnFieldDataCorrect Event) { m_onSet = std::move(Event); }

    // The record lines (without the header).
    const QStringList &Lines() const { return m_lines; }
    const QString &Header() const { return m_header; }

    // Raises ETxtException "Field <name> doesn't exists." when there is none.
    TField *FieldByName(const QString &FieldName) const;
    // Moves to line RecNo - 1.
    void SetRecNo(int RecNo);

    // Writes the header and the lines to FileName (nothing for a read-only
    // table, or a memory table without a file name).
    void SaveTable();
    // A memory table's lines, before or instead of opening a file.
    void LoadFormStrings(const QStringList &Strings);
    void EmptyTable();
    // Sorts the records by the fields named, all ascending or all
    // descending; records with equal keys keep their order.
    void Sort(const QStringList &SortFields, bool Desc);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalGetRecord(int Index) override;
    Variant InternalGetFieldValue(int Field) const override;
    int InternalRecordCount() const override { return int(m_lines.size()); }
    int InternalPost(int Index, const QList<Variant> &Values) override;
    void InternalDelete(int Index) override;
    bool FilterRecord() override;
    void FilterChanged() override;
    bool CanModify() const override { return !m_readOnly; }

private:
    using Encoding = TxtFileEncoding;

    void LoadFile();
    void DefineFieldsFromHeader();
    void BuildFieldDefs();
    QStringList SplitLine(const QString &Line) const;
    QString FieldText(int Field) const;
    Variant TextToValue(int Field, QString Text) const;
    QString ValueToText(int Field, const Variant &Value) const;
    QString JoinLine(const QStringList &Texts) const;
    QString RecordLine(int Index, const QList<Variant> &Values);
    RegionalSettings NumberSettings() const;

    QString m_fileName;
    TTxtFileType m_fileType = tftDelimiter;
    QChar m_delimiter = QChar(0);
    TTxtFileOptions m_options;
    bool m_csvFormat = false;
    TTxtFields m_txtFields;
    bool m_isMemory = false;
    bool m_autoSave = false;
    bool m_readOnly = false;
    QChar m_thousandSeparator;
    QChar m_decimalSeparator;
    QString m_floatFormat;
    QString m_currencyFormat;
    QString m_dateFormat;
    QString m_timeFormat;
    QString m_dateTimeFormat;
    QString m_emptyDate;
    QString m_emptyTime;
    QString m_boolTrue = QStringLiteral("T");
    QString m_boolFalse = QStringLiteral("F");
    TOnFieldDataCorrect m_onGet;
    TOnFieldDataCorrect m_onSet;

    QStringList m_lines;
    QString m_header;
    // A memory table's header already taken from its lines.
    bool m_headerTaken = false;
    bool m_changed = false;
    Encoding m_encoding = Encoding::Utf8;
    TqzDBFilter m_dbFilter;
    // The record made current, split into its raw field texts.
    int m_current = -1;
    QStringList m_parts;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TqzTxtDataset::TTxtFileOptions)

using TTxtFileType = TqzTxtDataset::TTxtFileType;
using TTxtFileOptions = TqzTxtDataset::TTxtFileOptions;
using enum TqzTxtDataset::TTxtFileType;
using enum TqzTxtDataset::TTxtFileOption;
