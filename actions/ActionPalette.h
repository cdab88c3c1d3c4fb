#pragma once

#include <QList>
#include <QString>

struct QMetaObject;

// The palette texts of every action class: caption (also the registry key),
// group, help and image index, in the order the programs register the
// classes. Caption and group are fixed for all classes; help and image index
// are filled in as each existing class is registered.
struct ActionPaletteEntry
{
    QString ClassName;
    QString Caption;
    QString Group;
    QString Help;
    int ImageIndex = -1;
};

namespace ActionPalette {

inline const QString GroupOthers = QStringLiteral("Others");
inline const QString GroupFlowControl = QStringLiteral("Flow control");
inline const QString GroupDatabase = QStringLiteral("Database");
inline const QString GroupFiles = QStringLiteral("Files");
inline const QString GroupCommon = QStringLiteral("Common");
inline const QString GroupInternet = QStringLiteral("Internet");
inline const QString GroupXml = QStringLiteral("XML");
inline const QString GroupJson = QStringLiteral("JSON");
inline const QString GroupExcel = QStringLiteral("Excel");
inline const QString GroupCloudDatabaseStorage = QStringLiteral("Cloud database storage");
inline const QString GroupWebServices = QStringLiteral("WebServices");

// Every action class in registration order.
const QList<ActionPaletteEntry> &Entries();
// The entry of a class by its class name; raises for a class not listed.
const ActionPaletteEntry &Entry(const QString &ClassName);
QString Caption(const QMetaObject &ActionClass);
QString Group(const QMetaObject &ActionClass);
// Records the help text and image index of a class as it is registered.
void SetDetails(const QMetaObject &ActionClass, const QString &Help, int ImageIndex);

} // namespace ActionPalette
