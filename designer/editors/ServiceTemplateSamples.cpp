/*
 * Builds the sample texts for the service templates. The XML samples are trees of SampleElement,
 * made by one function per kind; textOf hands the tree to write, which puts it out recursively
 * with the chosen form for empty elements. The JSON sample is a ready text returned unchanged. The
 * public functions pick a sample by comparing the kind exactly, letter case included, and the
 * accounting samples that carry links get their base from FortnoxAddress.
 */
#include "designer/editors/ServiceTemplateSamples.h"

#include "actions/services/ServiceAddresses.h"

#include <QList>
#include <QPair>

#include <utility>
#include <vector>

namespace {

// One element of a sample: its text (none for an empty element), its
// children, the attributes (of the root) and whether it is written with a
// start and an end tag even when empty.
struct SampleElement
{
    using AttributeList = QList<QPair<QString, QString>>;

    // Not explicit and with defaults after the name, so the nested braces in the sample functions
    // become elements: a name alone is an empty element, a name with a text is a leaf. Names and
    // values are read as Latin-1, so a letter outside ASCII in a UTF-8 source would come out as
    // two or more characters.
    SampleElement(const char *name, const char *value = "", std::vector<SampleElement> children = {},
                  AttributeList attributes = {}, bool endTag = false)
        : Name(QString::fromLatin1(name))
        , Value(QString::fromLatin1(value))
        , Children(std::move(children))
        , Attributes(std::move(attributes))
        , EndTag(endTag)
    {
    }

    QString Name;
    // Left out by write when the element has children, so parents pass an empty text just to reach
    // the children argument.
    QString Value;
    // A std::vector may be declared while its element type is still incomplete, which lets an
    // element hold elements of its own type.
    std::vector<SampleElement> Children;
    AttributeList Attributes;
    bool EndTag;
};

// How write puts out an element with neither children nor text: as a single empty-element tag, or
// as a start tag directly followed by its end tag.
enum class EmptyElements { SelfClosing, StartAndEnd };

// Replaces ampersands, angle brackets and double quotes with entities. The order's second link
// needs this: the ampersand before referencenumber would otherwise make the XML malformed.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Appends the element and everything below it to out, each line ending in a line break. Children
// decide the form first, then a text or a wanted end tag; what is left becomes an empty-element
// tag. The choice for empty elements goes down the recursion unchanged.
void write(QString &out, const SampleElement &element, int depth, EmptyElements empty)
{
    // Two spaces a level: OrderRow lies at depth 2, below Order and OrderRows, and gets four; its
    // fields at depth 3 get six.
    const QString indent(depth * 2, u' ');
    QString start = QStringLiteral("<") + element.Name;
    // Both texts go into one arg call, which fills the places in a single pass, so a percent sign
    // followed by a digit inside an address is not taken for a place.
    for (const auto &[name, value] : element.Attributes)
        start += QStringLiteral(" %1=\"%2\"").arg(name, escaped(value));
    const QString end = QStringLiteral("</%1>").arg(element.Name);
    if (!element.Children.empty()) {
        out += indent + start + QStringLiteral(">\n");
        for (const SampleElement &child : element.Children)
            write(out, child, depth + 1, empty);
        out += indent + end + u'\n';
    } else if (!element.Value.isEmpty() || element.EndTag || empty == EmptyElements::StartAndEnd) {
        out += indent + start + u'>' + escaped(element.Value) + end + u'\n';
    } else {
        out += indent + start + QStringLiteral("/>\n");
    }
}

// The document's text, one element a line, without a line break after the
// last one.
QString textOf(const SampleElement &root, EmptyElements empty)
{
    QString out;
    write(out, root, 0, empty);
    // Each branch of write ends its output with a line break, so exactly one character has to go.
    out.chop(1);
    return out;
}

// Elements come out in the order listed here. Those with a name alone, such as Depth, become
// empty-element tags, because Fortnox asks for SelfClosing. The root carries no link, so no
// address is needed.
SampleElement fortnoxArticle()
{
    return {"Article", "",
            {{"ArticleNumber", "2"}, {"Bulky", "false"}, {"ConstructionAccount", "0"}, {"Depth"},
             {"Description", "Spoon"}, {"DisposableQuantity", "12"}, {"EAN", "99999999"}, {"EUAccount", "3000"},
             {"EUVATAccount", "3000"}, {"ExportAccount", "3000"}, {"Height"}, {"Housework", "false"},
             {"HouseworkType"}, {"Manufacturer", "Holvan1"}, {"ManufacturerArticleNumber"}, {"Note"},
             {"PurchaseAccount", "4000"}, {"PurchasePrice", "10"}, {"QuantityInStock", "32"},
             {"ReservedQuantity", "20"}, {"SalesAccount", "3000"}, {"StockGoods", "true"}, {"StockPlace", "102A"},
             {"StockValue", "320"}, {"StockWarning"}, {"SupplierName"}, {"SupplierNumber"}, {"Type", "STOCK"},
             {"Unit"}, {"VAT", "0"}, {"WebshopArticle", "false"}, {"Weight", "200"}, {"Width"},
             {"Expired", "false"}, {"SalesPrice"}}};
}

// Expects an address that ends with a slash, since the link is formed by plain joining. The 2 at
// the end of the link repeats CustomerNumber, so the two change together.
SampleElement fortnoxCustomer(const QString &address)
{
    return {"Customer", "",
            {{"Address1"}, {"Address2"}, {"City"}, {"Country"}, {"Comments"}, {"Currency", "SEK"}, {"CostCenter"},
             {"CountryCode"}, {"CustomerNumber", "2"},
             {"DefaultDeliveryTypes", "", {{"Invoice", "PRINT"}, {"Order", "PRINT"}, {"Offer", "PRINT"}}},
             {"DefaultTemplates", "",
              {{"Order", "DEFAULTTEMPLATE"}, {"Offer", "DEFAULTTEMPLATE"}, {"Invoice", "DEFAULTTEMPLATE"},
               {"CashInvoice", "DEFAULTTEMPLATE"}}},
             {"DeliveryAddress1"}, {"DeliveryAddress2"}, {"DeliveryCity"}, {"DeliveryCountry"},
             {"DeliveryCountryCode"}, {"DeliveryFax"}, {"DeliveryName"}, {"DeliveryPhone1"}, {"DeliveryPhone2"},
             {"DeliveryZipCode"}, {"Email"}, {"EmailInvoice"}, {"EmailInvoiceBCC"}, {"EmailInvoiceCC"},
             {"EmailOffer"}, {"EmailOfferBCC"}, {"EmailOfferCC"}, {"EmailOrder"}, {"EmailOrderBCC"},
             {"EmailOrderCC"}, {"Fax"}, {"InvoiceAdministrationFee"}, {"InvoiceDiscount"}, {"InvoiceFreight"},
             {"InvoiceRemark"}, {"Name", "My second customer"}, {"OrganisationNumber"}, {"OurReference"},
             {"Phone1"}, {"Phone2"}, {"PriceList", "A"}, {"Project"}, {"SalesAccount"},
             {"ShowPriceVATIncluded", "false"}, {"TermsOfDelivery"}, {"TermsOfPayment"}, {"Type", "COMPANY"},
             {"VATNumber"}, {"VATType", "SEVAT"}, {"VisitingAddress"}, {"VisitingCity"}, {"VisitingCountry"},
             {"VisitingCountryCode"}, {"VisitingZipCode"}, {"WayOfDelivery"}, {"WWW"}, {"YourReference"},
             {"ZipCode"}},
            {{QStringLiteral("url"), address + QStringLiteral("customers/2")}}};
}

// Builds two nested parts first and then places them in the order. DocumentNumber, 2, is repeated
// in both links, and the customer number and name are those of the customer sample.
SampleElement fortnoxOrder(const QString &address)
{
    // EmailBody passes empty children and attributes merely to reach the last argument; it gets a
    // start and an end tag while its empty neighbours become single tags.
    const SampleElement emailInformation{
        "EmailInformation",
        "",
        {{"EmailAddressFrom"}, {"EmailAddressTo"}, {"EmailAddressCC"}, {"EmailAddressBCC"},
         {"EmailSubject", "Order {no} bifogas"}, {"EmailBody", "", {}, {}, true}}};
    // Goes under OrderRows as a list of one; further rows would stand beside it in the same
    // braces.
    const SampleElement orderRow{
        "OrderRow",
        "",
        {{"AccountNumber", "1130"}, {"ArticleNumber", "1"}, {"DeliveredQuantity", "1.00"},
         {"Description", "My first article"}, {"Discount", "0"}, {"DiscountType", "PERCENT"},
         {"HouseWork", "false"}, {"HouseWorkHoursToReport"}, {"HouseWorkType"}, {"OrderedQuantity", "1.00"},
         {"Price", "200"}, {"Project"}, {"Unit", "km"}, {"VAT", "0"}}};
    return {"Order", "",
            {{"Address1"}, {"Address2"}, {"City"}, {"Comments"}, {"CopyRemarks", "false"}, {"Country"},
             {"CostCenter"}, {"Currency", "SEK"}, {"CurrencyRate", "1"}, {"CurrencyUnit", "1"},
             {"CustomerName", "My second customer"}, {"CustomerNumber", "2"}, {"DeliveryAddress1"},
             {"DeliveryAddress2"}, {"DeliveryCity"}, {"DeliveryCountry"}, {"DeliveryDate", "2015-10-13"},
             {"DeliveryName"}, {"DeliveryZipCode"}, {"DocumentNumber", "2"}, emailInformation,
             {"ExternalInvoiceReference1"}, {"ExternalInvoiceReference2"}, {"Freight", "0"},
             {"HouseWork", "false"}, {"Language", "SV"}, {"NotCompleted", "false"}, {"OrderDate", "2015-10-13"},
             {"OrderRows", "", {orderRow}}, {"OrganisationNumber"}, {"OurReference", "API User"}, {"Phone1"},
             {"Phone2"}, {"PriceList", "A"}, {"PrintTemplate", "oc"}, {"Project"}, {"Remarks"},
             {"Sent", "false"}, {"TermsOfDelivery"}, {"TermsOfPayment", "30"}, {"VATIncluded", "false"},
             {"WayOfDelivery"}, {"YourReference"}, {"YourOrderNumber"}, {"ZipCode"}},
            {{QStringLiteral("url"), address + QStringLiteral("orders/2")},
             {QStringLiteral("urlTaxReductionList"),
              address + QStringLiteral("taxreductions?filter=orders&referencenumber=2")}}};
}

// The last part of the link repeats SupplierNumber, 2, and relies on the slash at the end of the
// address.
SampleElement fortnoxSupplier(const QString &address)
{
    return {"Supplier", "",
            {{"Active", "true"}, {"Address1"}, {"Address2"}, {"Bank"}, {"BankAccountNumber"}, {"BG"}, {"BIC"},
             {"BranchCode"}, {"City"}, {"ClearingNumber"}, {"Comments"}, {"CostCenter"}, {"Country"},
             {"CountryCode"}, {"Currency", "SEK"}, {"DisablePaymentFile", "false"}, {"Email"}, {"Fax"}, {"IBAN"},
             {"Name", "Supplier 2"}, {"OrganisationNumber"}, {"OurReference"}, {"OurCustomerNumber"}, {"PG"},
             {"Phone1"}, {"Phone2"}, {"PreDefinedAccount"}, {"Project"}, {"SupplierNumber", "2"},
             {"TermsOfPayment"}, {"VATNumber"}, {"VATType"}, {"VisitingAddress"}, {"VisitingCity"},
             {"VisitingCountry"}, {"VisitingCountryCode"}, {"VisitingZipCode"}, {"WorkPlace"}, {"WWW"},
             {"YourReference"}, {"ZipCode"}},
            {{QStringLiteral("url"), address + QStringLiteral("suppliers/2")}}};
}

// Wraps one article in the Articles root. Its elements without a value, such as moms, come out as
// tag pairs, because OpenSolution asks for StartAndEnd.
SampleElement openSolutionArticles()
{
    const SampleElement article{
        "Article",
        "",
        {{"id", "0"}, {"kategori", "4"}, {"benamning", "DESCRIPTION"}, {"pris", "0"}, {"moms"}, {"prisinkop"},
         {"streckkod"}, {"tabort"}, {"koket", "0"}, {"baren", "0"}, {"typ", "0"}, {"information"}, {"bild"},
         {"lagerstatus"}, {"lagercl"}, {"lagervarning"}, {"bf_konto"}, {"bf_art"}, {"bf_moms"}, {"antalcl"},
         {"huvudartikel"}, {"alternativ"}, {"grupper"}, {"bestallningskvitto"}, {"barcode"}, {"levid"},
         {"bf_25"}, {"bf_12"}, {"bf_6"}, {"priser"}, {"vagd"}, {"farg"}, {"storlek"}, {"farg_text"},
         {"koket_info"}, {"krav_extra"}, {"stafflad_id"}, {"uppdaterad"}, {"tjanst"}, {"extra_kvitto"},
         {"exporterad"}, {"handdator"}, {"dispenser"}, {"bpris"}, {"forsaljningsenhetsid"}, {"lagerenhetsid"},
         {"lagervara"}, {"moms_id"}, {"alternativ_lista"}, {"inkopsenhetsid"}, {"offertgrupp"}, {"oppetpris"},
         {"takeaway"}, {"lagerplats"}, {"gomtext"}, {"lageridn"}, {"taravikt"}, {"dimension"}, {"resa"},
         {"dagslager_aktivt"}, {"dagslager_antal"}, {"rabatterbar"}, {"artikeltypid"}, {"bokforingsplit"}}};
    return {"Articles", "", {article}};
}

// Returned as it stands, so its layout here is the layout in the template. The outer braces touch
// the raw string's delimiters, which keeps line breaks off both ends, as textOf does for the XML.
// language_id is a number, while the other single values are strings.
const char *const OpencartProduct = R"({
  "model": "",
  "sku": "",
  "quantity": "",
  "price": "",
  "keyword": "",
  "tax_class_id": "",
  "manufacturer_id": "",
  "sort_order": "",
  "status": "",
  "upc": "",
  "ean": "",
  "jan": "",
  "isbn": "",
  "mpn": "",
  "location": "",
  "stock_status_id": "",
  "reward": "",
  "points": "",
  "image": "",
  "other_images": [],
  "date_available": "2009-02-03",
  "weight": "",
  "weight_class_id": "",
  "length": "",
  "width": "",
  "height": "",
  "length_class_id": "",
  "subtract": "",
  "minimum": "",
  "product_store": [],
  "product_category": [],
  "product_description": [
    {
      "language_id": 1,
      "name": "",
      "meta_description": "",
      "meta_title": "",
      "meta_keyword": "",
      "description": "",
      "tag": ""
    }
  ],
  "product_option": [],
  "product_attribute": [],
  "product_special": [],
  "product_related": []
})";

} // namespace

namespace ServiceTemplateSamples {

// Reads the configured address on each call and adds a final slash where it lacks one. Without it,
// a base ending in 3 would join with customers/2 as 3customers/2.
QString FortnoxAddress()
{
    const QString configured = ServiceAddresses::program().FortnoxUrl;
    if (configured.isEmpty())
        return QStringLiteral("https://accounting.invalid/3/");
    return configured.endsWith(u'/') ? configured : configured + u'/';
}

QString Fortnox(const QString &kind)
{
    if (kind == QLatin1String("foArticle"))
        return textOf(fortnoxArticle(), EmptyElements::SelfClosing);
    if (kind == QLatin1String("foCustomer"))
        return textOf(fortnoxCustomer(FortnoxAddress()), EmptyElements::SelfClosing);
    if (kind == QLatin1String("foOrder"))
        return textOf(fortnoxOrder(FortnoxAddress()), EmptyElements::SelfClosing);
    if (kind == QLatin1String("foSupplier"))
        return textOf(fortnoxSupplier(FortnoxAddress()), EmptyElements::SelfClosing);
    return QString();
}

QString OpenSolution(const QString &kind)
{
    if (kind == QLatin1String("osoArticle"))
        return textOf(openSolutionArticles(), EmptyElements::StartAndEnd);
    return QString();
}

QString Opencart(const QString &kind)
{
    // The text goes through fromLatin1, so a character outside ASCII is best written in the sample
    // as a JSON escape.
    if (kind == QLatin1String("ocoProduct"))
        return QString::fromLatin1(OpencartProduct);
    return QString();
}

} // namespace ServiceTemplateSamples
