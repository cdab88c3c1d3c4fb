/*
 * Writes one value or container into a JSON tree at the end of a path. WriteJsonItem takes the
 * names off the path in turn and looks each up with lastMember; descend yields the object to go on
 * in, and writeLast changes or adds the final member. The checks that raise here come before the
 * first change, since nothing below a newly added object can be in the way.
 */
#include "actions/JsonWriteStep.h"

#include "actions/ActionHelpers.h"
#include "actions/ActionTexts.h"
#include "core/json/TqzJSONDocument.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

namespace {

// Writing takes the last member of a name, so that items that follow reach
// the newest of repeated members.
TqzJSONItem *lastMember(const TqzJSONObject &node, const QString &name)
{
    for (auto item = node.Items.rbegin(); item != node.Items.rend(); ++item) {
        if ((*item)->Name.compare(name, Qt::CaseInsensitive) == 0)
            return item->get();
    }
    return nullptr;
}

TqzJSONObject &descend(TqzJSONObject &node, TqzJSONItem *found, const QString &name)
{
    // The cast relies on Add handing back the item it was just given.
    if (!found)
        return static_cast<TqzJSONObject &>(*node.Add(std::make_unique<TqzJSONObject>(name)));
    if (auto *array = dynamic_cast<TqzJSONArray *>(found)) {
        auto *last = array->Items.empty() ? nullptr : dynamic_cast<TqzJSONObject *>(array->Items.back().get());
        if (!last)
            throw Exception(ActionTexts::JsonCannotWrite);
        return *last;
    }
    auto *object = dynamic_cast<TqzJSONObject *>(found);
    if (!object)
        throw Exception(CoreTexts::InvalidClassTypecast);
    return *object;
}

void addContainer(TqzJSONObject &node, const QString &name, TJSONPath::TJSONValueType type,
                  const JsonWriteLog &log)
{
    if (type == TJSONPath::vtArray) {
        node.Add(std::make_unique<TqzJSONArray>(name));
        log(ActionTexts::JsonAddArray.arg(name));
    } else {
        node.Add(std::make_unique<TqzJSONObject>(name));
        log(ActionTexts::JsonAddObject.arg(name));
    }
}

// Value and ValueType must change together, because readers such as JsonPairValue pick the
// conversion by ValueType.
void setPair(TqzJSONPair &pair, const QString &name, const JsonWriteItem &item, const JsonWriteLog &log)
{
    switch (item.Type) {
    case TJSONPath::vtNumber:
        pair.Value = Variant(item.Number);
        pair.ValueType = jvtNumber;
        break;
    case TJSONPath::vtBool:
        // Any text other than "true" is stored as false, "1" and "yes" included.
        pair.Value = Variant(item.Text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        pair.ValueType = jvtBool;
        break;
    case TJSONPath::vtNull:
        pair.Value = Variant(QString());
        pair.ValueType = jvtNull;
        log(ActionTexts::JsonToNull.arg(name));
        return;
    // writeLast deals with object and array items before it gets here, so in practice this branch
    // stores strings.
    case TJSONPath::vtString:
    case TJSONPath::vtObject:
    case TJSONPath::vtArray:
        pair.Value = Variant(item.Text);
        pair.ValueType = jvtString;
        break;
    }
    log(ActionTexts::JsonValueTo.arg(name, item.Text));
}

bool isContainerType(TJSONPath::TJSONValueType type)
{
    return type == TJSONPath::vtObject || type == TJSONPath::vtArray;
}

void writeLast(TqzJSONObject &node, TqzJSONItem *found, const QString &name, const JsonWriteItem &item,
               const JsonWriteLog &log)
{
    auto *pair = dynamic_cast<TqzJSONPair *>(found);
    if (pair && isContainerType(item.Type))
        throw Exception(ActionTexts::JsonCannotWrite);
    // Adds even when an object of that name exists; lastMember then leads later items into the new
    // one. With an array, writing "/list" appends an empty object, and a following "/list/name"
    // fills that object.
    if (item.Container) {
        if (auto *array = dynamic_cast<TqzJSONArray *>(found))
            array->Add(std::make_unique<TqzJSONObject>());
        else
            addContainer(node, name, item.Type, log);
        return;
    }
    if (pair) {
        setPair(*pair, name, item, log);
        return;
    }
    if (found)
        return; // an object or array stays as it is
    if (isContainerType(item.Type)) {
        addContainer(node, name, item.Type, log);
        return;
    }
    // The null type is a placeholder that setPair overwrites. The pair is filled before Add, as
    // the move leaves added empty.
    auto added = std::make_unique<TqzJSONPair>(name, Variant(QString()), jvtNull);
    setPair(*added, name, item, log);
    node.Add(std::move(added));
}

} // namespace

void WriteJsonItem(TqzJSONObject &root, const JsonWriteItem &item, const JsonWriteLog &log)
{
    QString rest = item.Path;
    QString name;
    TqzJSONObject *node = &root;
    // For "/a/b" in an empty root, descend adds object a and writeLast then adds b inside it.
    for (;;) {
        NextPathPart(rest, name);
        TqzJSONItem *found = lastMember(*node, name);
        if (rest.isEmpty()) {
            writeLast(*node, found, name, item, log);
            return;
        }
        node = &descend(*node, found, name);
    }
}
