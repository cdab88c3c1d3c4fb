#pragma once

#include <QString>

// The sample documents that "Load" puts into the template of an
// outside-service object editor, each in the service's own format. A kind is
// named by its value of the action's kind enumeration; a kind without a
// sample gives an empty text.
namespace ServiceTemplateSamples {

// Article, customer, order and supplier: XML, children indented by two
// spaces, empty elements as empty-element tags.
QString Fortnox(const QString &kind);
// Article: XML under "Articles", empty elements as start and end tags.
QString OpenSolution(const QString &kind);
// Product: a JSON object indented by two spaces.
QString Opencart(const QString &kind);

// Where the "url" attributes of the accounting samples point: the
// configured service address (see ServiceAddresses), or a placeholder of a
// reserved domain that names no host when none is configured.
QString FortnoxAddress();

} // namespace ServiceTemplateSamples
