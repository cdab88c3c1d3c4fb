/*
 * Holds the settings of one text file and owns the dataset kept for it. A new table takes most of
 * its formats from a freshly made dataset, and assigning other settings drops the dataset held so
 * far.
 */
#include "connections/TTxtTable.h"

TTxtTable::TTxtTable(QObject *parent)
    : TCollectionItem(parent)
    , m_fields(new TTxtFields(this))
{
    const TqzTxtDataset fresh;
    FileType = fresh.FileType();
    Delimiter = fresh.Delimiter();
    CsvFormat = fresh.CsvFormat();
    Options = fresh.Options();
    // Fixed rather than the machine's, so a stored script reads the same
    // everywhere.
    ThousandSeparator = u',';
    DecimalSeparator = u'.';
    FloatFormat = fresh.FloatFormat();
    DateFormat = fresh.DateFormat();
    EmptyDate = fresh.EmptyDate();
    TimeFormat = fresh.TimeFormat();
    EmptyTime = fresh.EmptyTime();
    BoolTrue = fresh.BoolTrue();
    BoolFalse = fresh.BoolFalse();
}

TTxtTable::~TTxtTable() = default;

QString TTxtTable::TableName() const
{
    // Stored names may be Windows paths: either separator ends the folder.
    const qsizetype slash = qMax(FileName.lastIndexOf(u'/'), FileName.lastIndexOf(u'\\'));
    // The folder is cut before the dot is sought: "v1.2/list" gives "list", while a search over
    // the whole path would stop at the folder's dot.
    const QString name = FileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

void TTxtTable::Assign(const TTxtTable &Source)
{
    if (&Source == this)
        return;
    // Freed before the settings change, because closing saves the file's changes and the dataset
    // belongs to the old settings.
    m_table.reset();
    m_fields->Assign(*Source.m_fields);
    FileName = Source.FileName;
    FileType = Source.FileType;
    Delimiter = Source.Delimiter;
    CsvFormat = Source.CsvFormat;
    TrimStrings = Source.TrimStrings;
    Options = Source.Options;
    ThousandSeparator = Source.ThousandSeparator;
    DecimalSeparator = Source.DecimalSeparator;
    FloatFormat = Source.FloatFormat;
    DateFormat = Source.DateFormat;
    EmptyDate = Source.EmptyDate;
    TimeFormat = Source.TimeFormat;
    EmptyTime = Source.EmptyTime;
    BoolTrue = Source.BoolTrue;
    BoolFalse = Source.BoolFalse;
}

void TTxtTable::SetTable(std::unique_ptr<TqzTxtDataset> Table)
{
    // Takes ownership and frees a dataset held before, so pointers got earlier from Table() become
    // invalid.
    m_table = std::move(Table);
}
