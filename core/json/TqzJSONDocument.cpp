/*
 * Converts JSON text into a tree of named items and back. Parse reads a JsonValue and rebuilds it
 * through itemOf and addMembers, which call each other for nested values; ToString goes the other
 * way through objectValue, addItems and arrayValue. Containers own their items, and FindItem walks
 * down them by a path of names. TqzJSONArray derives from TqzJSONObject, so code that tells them
 * apart has to test for the array first.
 */
#include "core/json/TqzJSONDocument.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

namespace {

std::unique_ptr<TqzJSONItem> itemOf(const QString &name, const JsonValue &value);

void addMembers(TqzJSONObject &target, const JsonValue &source)
{
    // Array elements get the empty name, which is also what a path uses to reach them.
    if (source.isArray()) {
        for (const JsonValue &element : source.elements())
            target.Add(itemOf(QString(), element));
        return;
    }
    for (const JsonMember &member : source.members())
        target.Add(itemOf(member.name, member.value));
}

std::unique_ptr<TqzJSONItem> itemOf(const QString &name, const JsonValue &value)
{
    switch (value.kind()) {
    case JsonValue::Kind::Array: {
        auto array = std::make_unique<TqzJSONArray>(name);
        addMembers(*array, value);
        return array;
    }
    case JsonValue::Kind::Object: {
        auto object = std::make_unique<TqzJSONObject>(name);
        addMembers(*object, value);
        return object;
    }
    case JsonValue::Kind::Boolean:
        return std::make_unique<TqzJSONPair>(name, Variant(value.toBool()), jvtBool);
    case JsonValue::Kind::Integer:
        return std::make_unique<TqzJSONPair>(name, Variant(qlonglong(value.toInteger())), jvtNumber);
    case JsonValue::Kind::Float:
        return std::make_unique<TqzJSONPair>(name, Variant(value.toDouble()), jvtNumber);
    case JsonValue::Kind::String:
        return std::make_unique<TqzJSONPair>(name, Variant(value.toString()), jvtString);
    case JsonValue::Kind::Null:
        break;
    }
    // The empty text is a placeholder; the type jvtNull is what makes the pair come out as null.
    return std::make_unique<TqzJSONPair>(name, Variant(QString()), jvtNull);
}

JsonValue objectValue(const TqzJSONObject &object);

JsonValue arrayValue(const TqzJSONArray &array)
{
    JsonValue result = JsonValue::array();
    for (const auto &item : array.Items) {
        // The array test must precede the object test, because the cast to TqzJSONObject succeeds
        // for arrays too and would write an inner array as an object. Names of elements are
        // ignored, as JSON arrays have none.
        if (const auto *inner = dynamic_cast<const TqzJSONArray *>(item.get()))
            result.append(arrayValue(*inner));
        else if (const auto *object = dynamic_cast<const TqzJSONObject *>(item.get()))
            result.append(objectValue(*object));
        else if (dynamic_cast<const TqzJSONPair *>(item.get()))
            result.append(item->GetValue());
        else
            throw Exception(CoreTexts::UnknownObjectType);
    }
    return result;
}

// Items of source into target: an object without a name gives its items
// directly to the object being built.
void addItems(JsonValue &target, const TqzJSONObject &source)
{
    for (const auto &item : source.Items) {
        // As in arrayValue, arrays are tested before objects. An array without a name is not
        // merged into the target but added under the empty name.
        if (const auto *array = dynamic_cast<const TqzJSONArray *>(item.get()))
            target.add(array->Name, arrayValue(*array));
        else if (const auto *object = dynamic_cast<const TqzJSONObject *>(item.get())) {
            if (object->Name.isEmpty())
                addItems(target, *object);
            else
                target.add(object->Name, objectValue(*object));
        } else if (dynamic_cast<const TqzJSONPair *>(item.get()))
            target.add(item->Name, item->GetValue());
        else
            throw Exception(CoreTexts::UnknownObjectType);
    }
}

JsonValue objectValue(const TqzJSONObject &object)
{
    JsonValue result = JsonValue::object();
    addItems(result, object);
    return result;
}

} // namespace

TqzJSONItem::TqzJSONItem(QString name)
    : Name(std::move(name))
{
}

TqzJSONItem::~TqzJSONItem() = default;

JsonValue TqzJSONItem::GetValue() const
{
    // Default for items without a value of their own. The conversions above call GetValue just for
    // pairs and build containers themselves.
    return JsonValue();
}

TqzJSONPair::TqzJSONPair(QString name, Variant value, TqzJSONValueType type)
    : TqzJSONItem(std::move(name))
    , Value(std::move(value))
    , ValueType(type)
{
}

JsonValue TqzJSONPair::GetValue() const
{
    // ValueType decides the JSON kind and the variant is converted to it, so a number stored under
    // jvtString is written in quotes.
    switch (ValueType) {
    case jvtNull:
        return JsonValue();
    case jvtString:
        return JsonValue::string(Value.toText());
    case jvtNumber:
        // Integers keep their own branch because a double cannot hold all whole numbers beyond
        // 2^53 exactly.
        if (Value.isInteger())
            return JsonValue::integer(Value.toInt64());
        return JsonValue::number(Value.toDouble());
    case jvtBool:
        return JsonValue::boolean(Value.toBool());
    }
    return JsonValue();
}

TqzJSONObject::TqzJSONObject(QString name)
    : TqzJSONItem(std::move(name))
{
}

TqzJSONItem *TqzJSONObject::Add(std::unique_ptr<TqzJSONItem> item)
{
    Items.push_back(std::move(item));
    // The container now owns the item. The pointer stays valid while Items grows, since growing
    // moves the owning pointers and not the items, but it ends with the item's removal.
    return Items.back().get();
}

TqzJSONItem *TqzJSONObject::FindItem(QStringView path) const
{
    // "/name/rest": the name up to the next "/"; a path without its leading
    // "/" starts with the empty name of an array element.
    QStringView name;
    QStringView rest;
    // "/list//a" gives the name "list" and the rest "//a"; the next level takes the empty name,
    // which matches the first array element, and the last one looks for "a" in it.
    if (path.startsWith(u'/')) {
        const qsizetype next = path.indexOf(u'/', 1);
        name = next < 0 ? path.sliced(1) : path.sliced(1, next - 1);
        rest = next < 0 ? QStringView() : path.sliced(next);
    } else {
        rest = path;
    }
    for (const auto &item : Items) {
        // Letter case is ignored here, unlike in JsonValue::find. The first item that matches
        // settles the result: if the rest of the path fails below it, later items of the same name
        // are not tried.
        if (item->Name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (rest.isEmpty())
            return item.get();
        if (const auto *object = dynamic_cast<const TqzJSONObject *>(item.get()))
            return object->FindItem(rest);
        // The path goes on but the item has no children. The cast relies on items other than
        // objects being pairs. A null pair is returned for any deeper path, so with "a" null
        // "/a/b" gives the item "a"; other pairs give no result.
        const auto *pair = static_cast<const TqzJSONPair *>(item.get());
        return pair->ValueType == jvtNull ? item.get() : nullptr;
    }
    return nullptr;
}

TqzJSONArray::TqzJSONArray(QString name)
    : TqzJSONObject(std::move(name))
{
}

void TqzJSONDocument::Parse(const QString &s)
{
    // Clearing comes before parsing, so after a failure the document is empty and does not keep
    // its former content.
    Items.clear();
    JsonValue root;
    try {
        root = JsonReader::parse(s);
    } catch (const Exception &) {
        throw Exception(CoreTexts::CannotParseJson);
    }
    // A root of another kind, such as an array, raises the same message as text that cannot be
    // parsed.
    if (!root.isObject())
        throw Exception(CoreTexts::CannotParseJson);
    addMembers(*this, root);
}

QString TqzJSONDocument::ToString() const
{
    // Starts from the document's items; a name set on the document itself does not appear in the
    // text.
    return JsonWriter::write(objectValue(*this));
}
