#pragma once

#include "platform/data/TTxtFields.h"
#include "platform/data/TqzTxtDataset.h"
#include "platform/streaming/Collection.h"

#include <memory>

// One table of a text-file connection: a text file of the connection's
// folder with its layout, fields and formats, kept with the script. While
// the connection is in use it also holds the file's open dataset, made at
// the first open and kept until the table is freed or assigned anew.
class TTxtTable : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(TTxtFields *Fields READ Fields)
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(TqzTxtDataset::TTxtFileType FileType MEMBER FileType)
    Q_PROPERTY(QChar Delimiter MEMBER Delimiter)
    Q_PROPERTY(bool CsvFormat MEMBER CsvFormat)
    Q_PROPERTY(bool TrimStrings MEMBER TrimStrings)
    Q_PROPERTY(TqzTxtDataset::TTxtFileOptions Options MEMBER Options)
    Q_PROPERTY(QChar ThousandSeparator MEMBER ThousandSeparator)
    Q_PROPERTY(QChar DecimalSeparator MEMBER DecimalSeparator)
    Q_PROPERTY(QString FloatFormat MEMBER FloatFormat)
    Q_PROPERTY(QString DateFormat MEMBER DateFormat)
    Q_PROPERTY(QString EmptyDate MEMBER EmptyDate)
    Q_PROPERTY(QString TimeFormat MEMBER TimeFormat)
    Q_PROPERTY(QString EmptyTime MEMBER EmptyTime)
    Q_PROPERTY(QString BoolTrue MEMBER BoolTrue)
    Q_PROPERTY(QString BoolFalse MEMBER BoolFalse)

public:
    // Formats start as a new text dataset's; the separators are "." for
    // decimals and "," for thousands.
    explicit TTxtTable(QObject *parent = nullptr);
    ~TTxtTable() override;

    TTxtFields *Fields() const { return m_fields; }
    QString FileName;
    TTxtFileType FileType = tftDelimiter;
    QChar Delimiter;
    bool CsvFormat = false;
    bool TrimStrings = false;
    TTxtFileOptions Options;
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    QString FloatFormat;
    QString DateFormat;
    QString EmptyDate;
    QString TimeFormat;
    QString EmptyTime;
    QString BoolTrue;
    QString BoolFalse;

    // FileName without folder and extension.
    QString TableName() const;
    // Copies every published setting; the open dataset is freed (closing
    // it saves its changes), as it was made from the old settings.
    void Assign(const TTxtTable &Source);

    // The dataset kept for the table; null before the first open.
    TqzTxtDataset *Table() const { return m_table.get(); }
    void SetTable(std::unique_ptr<TqzTxtDataset> Table);

private:
    TTxtFields *m_fields;
    std::unique_ptr<TqzTxtDataset> m_table;
};
