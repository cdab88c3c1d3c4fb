/*
 * Sends one record from another action's document to the data service and keeps the number it
 * answers as a small result document. Execute settles the kind of record, finds it, checks its id
 * when updating, sends it, stores the answer and only then judges whether the number means
 * success. GetXml and PrepareDesignTimeValue build a document of the same shape without contacting
 * the service.
 */
#include "actions/TOpenSolutionSaveAction.h"

#include "actions/FindXmlNode.h"
#include "actions/services/OSDataServicePortType.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

namespace {

using Object = TOpenSolutionObjectAction;

// The names of what a save sends and answers.
struct RecordNames
{
    QString list;   // "Articles"
    QString record; // "Article"
};

// Serves both for finding the record in the source and for building the result, so the two
// documents keep the same element names.
RecordNames NamesOf(bool article)
{
    if (article)
        return {QStringLiteral("Articles"), QStringLiteral("Article")};
    return {QStringLiteral("ArticleCategories"), QStringLiteral("ArticleCategory")};
}

// The text of the record's child "id" (its name in any letter case);
// empty when it has none.
QString IdOf(const XmlNode &record)
{
    // Looks at direct child elements only, and the first match wins; an attribute or a deeper
    // element called "id" is not considered.
    for (XmlNode child = record.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() == XmlNode::Element && child.Name().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            return child.Value();
    }
    return QString();
}

// "12" and " 12 " pass; "0", "-3", "12a" and an empty text do not.
bool IsPositiveNumber(const QString &text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok && number > 0;
}

// The whole answer, apart from surrounding blanks, must be a 32-bit integer; anything else is
// raised as an error that quotes the answer.
qint32 AnswerNumber(const QString &answer)
{
    bool ok = false;
    const qint32 number = answer.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(ActionTexts::NotAValidInteger.arg(answer));
    return number;
}

// For an article and the id 57 this gives Articles / Article / Id with the text 57.
std::unique_ptr<XmlDocument> ResultDocument(const RecordNames &names, const QString &id)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->Top().AddChild(names.list).AddChild(names.record).AddChild(QStringLiteral("Id")).SetValue(id);
    return doc;
}

} // namespace

bool TOpenSolutionSaveAction::SavesArticle(const QString &message) const
{
    // A missing object action is reported with its own text; the caller's message is used only
    // when the linked object has another type.
    const Object &object = m_object.Require(ActionTexts::OpenSolutionNoObject);
    if (object.ObjectType == Object::osoArticle)
        return true;
    if (object.ObjectType == Object::osoCategory)
        return false;
    throw Exception(message);
}

void TOpenSolutionSaveAction::Execute()
{
    const bool article = SavesArticle(ActionTexts::OpenSolutionUnknownCommitType);
    Object &object = m_object.Require(ActionTexts::OpenSolutionNoObject);
    XmlDocument &source = RequireDocumentOf(object, ActionTexts::XmlNoDocument);
    const RecordNames names = NamesOf(article);
    const XmlNode list = FindXmlNode(source.Top(), u'/' + names.list);
    const XmlNode record = FindXmlNode(list, u'/' + names.record);
    // An update needs an id that names an existing record, and this check comes before anything is
    // sent. A new record is sent whatever its id holds.
    if (!New) {
        const QString id = IdOf(record);
        if (!IsPositiveNumber(id))
            throw Exception((article ? ActionTexts::OpenSolutionCannotUpdateArticle
                                     : ActionTexts::OpenSolutionCannotUpdateCategory)
                            + id);
    }

    const std::unique_ptr<OSDataServicePortType> data = GetOSDataServicePortType();
    TJuxtornScript *project = GetProject();
    data->Transport().SetCancelled([project] { return project->Cancel(); });
    // The linked action expands its own key, so the save uses the same key as the read.
    const QString apiKey = object.ExpandedApiKey();
    const QString answer = article ? data->SaveArticle(apiKey, record.Xml())
                                   : data->SaveArticleCategory(apiKey, record.Xml());
    const qint32 number = AnswerNumber(answer);
    const QString id = QString::number(number);
    std::unique_ptr<XmlDocument> result = ResultDocument(names, id);
    result->SetAutoIndent(AutoIndent);
    // Stored before the number is judged, so after a refused save the document still holds what
    // the service answered.
    SetDocument(std::move(result));

    // The number is read differently in the two modes. For a new record it is the id given, so 57
    // succeeds while 0 or -2 raises; for an update 0 is success, so 57 would raise.
    if (New) {
        if (number <= 0)
            throw Exception((article ? ActionTexts::OpenSolutionAddArticleError
                                     : ActionTexts::OpenSolutionAddCategoryError)
                                .arg(id));
        LogExecuted((article ? ActionTexts::OpenSolutionAddedArticle : ActionTexts::OpenSolutionAddedCategory).arg(id));
    } else {
        if (number != 0)
            throw Exception((article ? ActionTexts::OpenSolutionUpdateArticleError
                                     : ActionTexts::OpenSolutionUpdateCategoryError)
                                .arg(id));
        LogExecuted(article ? ActionTexts::OpenSolutionUpdatedArticle : ActionTexts::OpenSolutionUpdatedCategory);
    }
}

QString TOpenSolutionSaveAction::GetXml()
{
    const bool article = SavesArticle(ActionTexts::OpenSolutionUnknownSaveType);
    return ResultDocument(NamesOf(article), QStringLiteral("0"))->SaveToText();
}

void TOpenSolutionSaveAction::PrepareDesignTimeValue()
{
    // Goes through SavesArticle as well, so a missing object action or an unsuitable type raises
    // here too.
    SetDocumentFromText(GetXml());
}
