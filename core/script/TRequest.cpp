/*
 * Copies one sample request into another field by field, so a property added to the class needs
 * its own line in Assign.
 */
#include "core/script/TRequest.h"

TRequest::TRequest(QObject *parent)
    : QObject(parent)
{
}

void TRequest::Assign(const TRequest &Source)
{
    RequestType = Source.RequestType;
    DatabaseId = Source.DatabaseId;
    SearchPhrase = Source.SearchPhrase;
    SearchColumn = Source.SearchColumn;
    SearchScript = Source.SearchScript;
    UpdateRow = Source.UpdateRow;
    UpdateKey = Source.UpdateKey;
    Fields = Source.Fields;
}
