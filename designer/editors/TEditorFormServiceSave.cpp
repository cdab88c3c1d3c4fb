/*
 * Shows the script's objects of one class in a list and stores the chosen one in the reference
 * property named at construction. InitControls fills the list, LoadFromAction selects the linked
 * object in it, and SaveToAction finds the chosen name in the script again and writes the pointer.
 * The list must be filled before loading, because the selection searches its entries.
 */
#include "designer/editors/TEditorFormServiceSave.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMetaProperty>

using namespace EditorTexts::Services;

namespace {

// Looks the property up by name and throws unless it is a pointer to a QObject class with a known
// meta-object, since callers filter and convert by that class.
QMetaProperty referenceOf(const QObject *action, const char *name)
{
    const QMetaObject *meta = action->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name));
    if (!property.isValid() || !(property.metaType().flags() & QMetaType::PointerToQObject)
        || !property.metaType().metaObject())
        throw Exception(QStringLiteral("%1 has no reference property %2")
                            .arg(QString::fromLatin1(meta->className()), QString::fromLatin1(name)));
    return property;
}

} // namespace

TEditorFormServiceSave::TEditorFormServiceSave(const QString &listName, const QString &label,
                                               const char *referenceProperty, QWidget *parent)
    : TDetailsEditFrame(parent)
    , m_referenceProperty(referenceProperty)
{
    AddSection(SectionSource, QStringLiteral("tbDetails"), TabDetails);
    eObject = new QComboBox(Page());
    eObject->setObjectName(listName);
    AddRow(label, eObject);
    cbNew = AddCheck(QStringLiteral("cbNew"), CaptionNewObject, QStringLiteral("New"));
    EndPage();
}

void TEditorFormServiceSave::InitControls()
{
    TDetailsEditFrame::InitControls();
    eObject->clear();
    const QMetaObject *objectClass = referenceOf(Action, m_referenceProperty).metaType().metaObject();
    // Unnamed children are skipped because saving can find an object only by its name.
    if (TJuxtornScript *script = Script())
        for (QObject *child : script->children())
            if (child->metaObject()->inherits(objectClass) && !child->objectName().isEmpty())
                eObject->addItem(child->objectName());
}

void TEditorFormServiceSave::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    const auto *linked = referenceOf(Action, m_referenceProperty).read(Action).value<QObject *>();
    const int index = linked ? eObject->findText(linked->objectName()) : -1;
    // An object that is not listed, or no reference at all, falls back to entry 0; an empty list
    // selects nothing (-1).
    eObject->setCurrentIndex(index >= 0 ? index : (eObject->count() > 0 ? 0 : -1));
}

void TEditorFormServiceSave::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    const QMetaProperty reference = referenceOf(Action, m_referenceProperty);
    QObject *linked = nullptr;
    if (TJuxtornScript *script = Script(); script && !eObject->currentText().isEmpty())
        linked = script->findChild<QObject *>(eObject->currentText(), Qt::FindDirectChildrenOnly);
    // A value of the property's own pointer type, so the write reaches the
    // setter also when it clears the reference.
    QVariant value(reference.metaType());
    if (linked && linked->metaObject()->inherits(reference.metaType().metaObject())) {
        // fromValue yields a plain QObject pointer, so it is converted to the property's exact
        // pointer type before the write.
        value = QVariant::fromValue(linked);
        value.convert(reference.metaType());
    }
    reference.write(Action, value);
}
