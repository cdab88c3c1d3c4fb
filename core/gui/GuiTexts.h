/*
 * Holds the texts of the shared controls as inline constants, so all files that include them share
 * one object per text. Besides wording for the user there are ini section and key names, file name
 * parts and a user agent; changing those alters what is looked up or sent, not just what is shown.
 */
#pragma once

#include <QString>

// The user-facing texts of the shared controls.
namespace GuiTexts {

inline const QString LabelMenuCopy = QStringLiteral("Kopiraj");
inline const QString MainSettingsSection = QStringLiteral("MainSettings");

// The About box and its version check.
inline const QString AboutCaption = QStringLiteral("About ");
inline const QString AboutMaker = QStringLiteral("Juxtorn");
inline const QString CheckingForNewVersion = QStringLiteral("Checking for new version...");
inline const QString NewVersionAvailable = QStringLiteral("New version available. Click here to download.");
inline const QString Downloading = QStringLiteral("Downloading...");
// The bracket stays open for the text that follows the prefix.
inline const QString VersionPrefix = QStringLiteral("Juxtorn Brim Vale (");
inline const QString ZipName = QStringLiteral("JuxtornBrimvaleSetup.zip");
inline const QString ZipFilter = QStringLiteral("Zip files (*.zip)");
// Has no leading dot, unlike the pattern in ZipFilter.
inline const QString ZipExtension = QStringLiteral("zip");
inline const QString DigestSuffix = QStringLiteral(".sha256");
// FetchHttps sends this with each request, redirects included.
inline const QString VersionCheckUserAgent = QStringLiteral("Mozilla/4.0");
inline const QString ArchiveFailedCheck =
    QStringLiteral("The downloaded archive does not match its published SHA-256 digest and was deleted.");
// The message of the exception FetchHttps throws, for the first address as well as for a redirect
// target.
inline const QString NotHttps = QStringLiteral("Only HTTPS addresses are fetched.");
inline const QString NoDigest = QStringLiteral("The published SHA-256 digest of the archive cannot be read.");
// Where the addresses of the maker's site are set: section "About" of
// "Shared.ini".
inline const QString AboutSection = QStringLiteral("About");
// This and the next two are key names; the addresses are the values stored under them.
inline const QString VersionUrlKey = QStringLiteral("VersionUrl");
inline const QString DownloadUrlKey = QStringLiteral("DownloadUrl");
inline const QString WebAddressKey = QStringLiteral("WebAddress");

// The styles of the expression highlighting
inline const QString ExprAttrIdentifier = QStringLiteral("Identifier");
// ExprLexer::description returns these four texts; unknown tokens share the identifier's.
inline const QString ExprAttrReservedWord = QStringLiteral("Reserved Word");
inline const QString ExprAttrSpace = QStringLiteral("Space");
inline const QString ExprAttrString = QStringLiteral("String");

} // namespace GuiTexts
