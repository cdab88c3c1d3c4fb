/*
 * Opens a text table in memory from the shared Lines, with the same six columns for whatever table
 * name is asked for.
 */
#include "TextTableConnection.h"

#include "platform/data/TqzTxtDataset.h"

#include <memory>

TDataSet *TTextTableConnection::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    auto table = std::make_unique<TqzTxtDataset>(AOwner);
    table->setObjectName(TableName);
    table->SetIsMemory(true);
    // Separators, date format and columns are set before the lines are loaded, so the loading can
    // go by them.
    table->SetDelimiter(u';');
    table->SetDecimalSeparator(u'.');
    table->SetThousandSeparator(u',');
    table->SetDateTimeFormat(QStringLiteral("dd.mm.yyyy hh:nn:ss"));
    table->TxtFields().Add(QStringLiteral("Name"), tdtString);
    table->TxtFields().Add(QStringLiteral("Price"), tdtFloat);
    table->TxtFields().Add(QStringLiteral("Sold"), tdtDateTime);
    table->TxtFields().Add(QStringLiteral("Qty"), tdtInteger);
    table->TxtFields().Add(QStringLiteral("Ok"), tdtBool);
    table->TxtFields().Add(QStringLiteral("Paid"), tdtCurrency);
    table->LoadFormStrings(Lines);
    table->SetFilter(Filter);
    // An empty filter leaves filtering off, so all records show.
    table->SetFiltered(!Filter.isEmpty());
    return table.release();
}
