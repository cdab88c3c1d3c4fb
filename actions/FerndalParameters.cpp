/*
 * Reads typed values from the child elements of a "Parameters" element. Of finds that element and
 * Child one parameter in it, each raising when nothing matches. The typed readers all pass through
 * Value, which refuses an empty text; OptionalText is the way to read a parameter that may be
 * empty.
 */
#include "actions/FerndalParameters.h"

#include "actions/ActionTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateUtils.h"
#include "core/values/StrToNum.h"
#include "core/values/Variant.h"
#include "platform/xml/XmlDocument.h"

FerndalParameters FerndalParameters::Of(const XmlDocument &document)
{
    for (XmlNode node = document.Top().FirstChild(); !node.IsNull(); node = node.NextSibling())
        if (node.NodeKind() == XmlNode::Element && node.Name() == QLatin1String("Parameters"))
            return FerndalParameters(node);
    throw Exception(ActionTexts::FerndalNoParameters);
}

XmlNode FerndalParameters::Child(const QString &name) const
{
    // Names are compared with their letter case, and the first of several equal ones wins.
    for (XmlNode node = m_element.FirstChild(); !node.IsNull(); node = node.NextSibling())
        if (node.NodeKind() == XmlNode::Element && node.Name() == name)
            return node;
    throw Exception(ActionTexts::FerndalNoParameter.arg(name));
}

QString FerndalParameters::OptionalText(const QString &name) const
{
    return Child(name).Value();
}

QString FerndalParameters::Value(const QString &name, const QString &target) const
{
    const QString text = OptionalText(name);
    // The message names the wanted type, not the parameter, so each reader passes its own type
    // name. A missing parameter has already raised in Child, with a different message.
    if (text.isEmpty())
        throw EConvertError(ActionTexts::FerndalEmptyParameter.arg(target));
    return text;
}

QString FerndalParameters::Text(const QString &name) const
{
    return Value(name, Variant::typeName(Variant::Type::Text));
}

double FerndalParameters::Float(const QString &name) const
{
    return Variant(Value(name, Variant::typeName(Variant::Type::Double))).toDouble();
}

// Converts with StrToNumLocal, whereas Float uses the conversion of Variant.
double FerndalParameters::NumberLocal(const QString &name) const
{
    return StrToNumLocal(Value(name, Variant::typeName(Variant::Type::Double)));
}

QDate FerndalParameters::Date(const QString &name) const
{
    // The whole text is read as a date and time first, and the time of day is then dropped.
    return DateTime(name).date();
}

QDateTime FerndalParameters::DateTime(const QString &name) const
{
    // Going through Text means an empty date raises as an empty text parameter and never reaches
    // the guess.
    const double days = GuessStrToDate(Text(name), QString());
    return DateTimeCodec::toQDateTime(days);
}
