/*
 * Fills the property editor registry, so that a property's type leads to the class that shows and
 * edits it. The work is done once: first a streamed class and two integer ranges are registered,
 * then a table of type and editor pairs. Types are given by name or, for object types, by
 * meta-object.
 */
#include "designer/propertygrid/RegisterPropertyEditors.h"

#include "designer/formdesign/MenuComponent.h"
#include "designer/formdesign/PropertyEditorRegistry.h"
#include "designer/formdesign/StandardTypeProperties.h"
#include "designer/formdesign/TComponentProperty.h"
#include "designer/formdesign/TFloatProperty.h"
#include "designer/formdesign/TMenuItemsProperty.h"
#include "designer/formdesign/TMethods.h"
#include "designer/formdesign/TStringProperty.h"
#include "designer/formdesign/TStringsProperty.h"
#include "designer/propertygrid/GraphicsProperties.h"
#include "designer/propertygrid/TCollectionProperty.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "report/GraphicsTypes.h"
#include "report/TColor.h"
#include "report/TFont.h"

#include <limits>

void RegisterPropertyEditors()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations, so a repeated call returns without adding the entries again.
    registered = true;
    // The store of event-handler names is streamed with the design.
    ClassRegistry::registerClass<TMethods>();
    // The range includes negative numbers because a colour whose high byte is 0xFF is negative as
    // a qint32: 0xFF000005 is -16777211.
    RegisterOrdinalType(QMetaType::fromType<TColor>(), std::numeric_limits<qint32>::min(),
                        std::numeric_limits<qint32>::max());
    // The character set's number is held in a quint8, hence 0 to 255.
    RegisterOrdinalType(QMetaType::fromType<TFontCharset>(), 0, 255);

    const auto named = [](const char *Type) { return TPropertyType::Named(QByteArray(Type)); };
    const auto ofClass = [](const QMetaObject &Class) { return TPropertyType::OfClass(&Class); };
    // Passes a null class and an empty property name for each entry, so the entries differ only in
    // type and editor.
    const auto add = [](const TPropertyType &Type, const TPropertyEditorClass *Editor) {
        AddPropertyEditorClass(Type, nullptr, QString(), Editor);
    };
    // The names are plain text that the compiler cannot check against a type, so a misspelt one
    // still builds; it has to match the property type's name.
    add(named("qlonglong"), EditorClass<TInt64Property>("TInt64Property"));
    add(named("TCaption"), EditorClass<TCaptionProperty>("TCaptionProperty"));
    add(ofClass(TComponent::staticMetaObject), EditorClass<TComponentProperty>("TComponentProperty"));
    add(named("TModalResult"), EditorClass<TModalResultProperty>("TModalResultProperty"));
    add(named("TColor"), EditorClass<TColorProperty>("TColorProperty"));
    add(ofClass(TFont::staticMetaObject), EditorClass<TFontProperty>("TFontProperty"));
    add(named("TDate"), EditorClass<TDateProperty>("TDateProperty"));
    add(named("TShortCut"), EditorClass<TShortCutProperty>("TShortCutProperty"));
    add(named("TFontName"), EditorClass<TFontNameProperty>("TFontNameProperty"));
    add(named("TFontCharset"), EditorClass<TFontCharsetProperty>("TFontCharsetProperty"));
    add(named("TTabOrder"), EditorClass<TTabOrderProperty>("TTabOrderProperty"));
    add(named("TTime"), EditorClass<TTimeProperty>("TTimeProperty"));
    add(named("TDateTime"), EditorClass<TDateTimeProperty>("TDateTimeProperty"));
    add(named("TComponentName"), EditorClass<TComponentNameProperty>("TComponentNameProperty"));
    add(named("TCursor"), EditorClass<TCursorProperty>("TCursorProperty"));
    // This name and the next carry their namespace, unlike the names above.
    add(named("Graphics::TBrushStyle"), EditorClass<TBrushStyleProperty>("TBrushStyleProperty"));
    add(named("Graphics::TPenStyle"), EditorClass<TPenStyleProperty>("TPenStyleProperty"));
    add(ofClass(TCollection::staticMetaObject), EditorClass<TCollectionProperty>("TCollectionProperty"));
    add(ofClass(MenuItemComponent::staticMetaObject), EditorClass<TMenuItemsProperty>("TMenuItemsProperty"));
    add(named("QStringList"), EditorClass<TStringsProperty>("TStringsProperty"));
}
