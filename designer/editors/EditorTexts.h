#pragma once

#include <QString>
#include <QStringList>

// The texts of the action editor frames, exactly as users know them.
namespace EditorTexts {

inline const QString TabGeneral = QStringLiteral("General");
inline const QString SectionAction = QStringLiteral("Action");
inline const QString LabelName = QStringLiteral("Name:");
inline const QString LabelDescription = QStringLiteral("Description:");
inline const QString LabelComment = QStringLiteral("Comment:");
inline const QString CaptionEnabled = QStringLiteral("Enabled");
inline const QString CaptionIgnoreFailure = QStringLiteral("Ignore failure");
inline const QString CaptionLog = QStringLiteral("Log");
inline const QString SectionHelp = QStringLiteral("Help");

inline const QString OldNameEmpty = QStringLiteral("Old name of the action is empty");

// Names of system variables' prefixes, which no action may take.
inline const QString ReservedScript = QStringLiteral("script");
inline const QString ReservedRequest = QStringLiteral("request");

// The name setter's refusals (our own wording).
inline const QString NotValidComponentName = QStringLiteral("\"%1\" is not a valid component name");
inline const QString ComponentNameExists = QStringLiteral("A component named %1 already exists");
// A number box whose text is not a whole number.
inline const QString NotValidInteger = QStringLiteral("'%1' is not a valid integer value");

// XML and JSON editors and their path dialogs
inline const QString SelectXmlPathCaption = QStringLiteral("Select XML path");
inline const QString SelectJsonPathCaption = QStringLiteral("Select JSON path");
inline const QString ColumnNode = QStringLiteral("Node");
inline const QString ColumnValue = QStringLiteral("Value");
inline const QString ColumnAttributes = QStringLiteral("Attributes");
inline const QString ColumnPath = QStringLiteral("Path");
inline const QString ColumnAttribute = QStringLiteral("Attribute");
inline const QString ColumnWhat = QStringLiteral("What");
inline const QString Yes = QStringLiteral("Yes");
inline const QString No = QStringLiteral("No");
inline const QString NoXml = QStringLiteral("No XML.");
inline const QString InvalidXml = QStringLiteral("Invalid XML.");
inline const QString NoJson = QStringLiteral("No JSON.");
inline const QString InvalidJson = QStringLiteral("Invalid JSON");
inline const QString SelectArrayNode = QStringLiteral("Select array node");
inline const QString DoNotSelectArrayNode = QStringLiteral("Do not select array node");
inline const QString SelectSomethingStartingWith = QStringLiteral("You need to select something that starts with ");
inline const QString DefineXmlValueCaption = QStringLiteral("Define value for XML");
inline const QString DefineJsonValueCaption = QStringLiteral("Define value for JSON");
inline const QString LabelPath = QStringLiteral("Path:");
inline const QString LabelRead = QStringLiteral("Read:");
inline const QString LabelWrite = QStringLiteral("Write");
inline const QString CaptionNodeValue = QStringLiteral("Node value");
inline const QString CaptionAttribute = QStringLiteral("Attribute");
inline const QString LabelValue = QStringLiteral("Value:");
inline const QString LabelValueType = QStringLiteral("Value type:");
inline const QString LabelVariableName = QStringLiteral("Variable name:");
inline const QString HintEmptyValueNewNode =
    QStringLiteral("In case you leave value empty that means new node will be created.");
inline const QString EnterPath = QStringLiteral("Enter path.");
inline const QString Browse = QStringLiteral("...");
inline const QString CaptionOK = QStringLiteral("OK");
inline const QString CaptionCancel = QStringLiteral("Cancel");
inline const QString TabDetails = QStringLiteral("Details");
inline const QString TabOptions = QStringLiteral("Options");
inline const QString TabSource = QStringLiteral("Source");
inline const QString TabValues = QStringLiteral("Values");
inline const QString SectionSource = QStringLiteral("Source");
inline const QString SectionOptions = QStringLiteral("Options");
inline const QString SectionValues = QStringLiteral("Values");
inline const QString SectionPath = QStringLiteral("Path");
inline const QString CaptionFileName = QStringLiteral("File name");
inline const QString CaptionVariable = QStringLiteral("Variable");
inline const QString CaptionTemplate = QStringLiteral("Template");
inline const QString CaptionAutoIndent = QStringLiteral("Auto indent");
inline const QString LabelEncoding = QStringLiteral("Encoding:");
inline const QString XmlFilesFilter = QStringLiteral("XML Files (*.xml)|*.xml");
inline const QString JsonFilesFilter = QStringLiteral("JSON Files (*.json)|*.json");
inline const QString LabelXmlObject = QStringLiteral("XML Object:");
inline const QString LabelJsonObject = QStringLiteral("JSON Object:");
inline const QString CaptionAdd = QStringLiteral("Add");
inline const QString CaptionMultiAdd = QStringLiteral("Multi add");
inline const QString CaptionEdit = QStringLiteral("Edit");
inline const QString CaptionDelete = QStringLiteral("Delete");
inline const QString CaptionSubIterator = QStringLiteral("Sub iterator");
inline const QString DefineXmlObject = QStringLiteral("Define XML object.");
inline const QString DefineJsonObject = QStringLiteral("Define JSON object.");
inline const QString DeleteValue = QStringLiteral("Delete value?");
// FTP browser, copy-properties dialog and the FTP and cloud storage editors
inline const QString BrowseFtpCaption = QStringLiteral("Browse FTP");
inline const QString CopyPropertiesCaption = QStringLiteral("Copy properties");
inline const QString CopyFtpPrompt =
    QStringLiteral("Copy host, port, user name, password and TLS settings from another FTP action.");
inline const QString CopyCdsPrompt =
    QStringLiteral("Copy server, user name, password and database id from another CDS action.");
inline const QString TabConnection = QStringLiteral("Connection");
inline const QString SectionParameters = QStringLiteral("Parameters");
inline const QString LabelHost = QStringLiteral("Host:");
inline const QString LabelPort = QStringLiteral("Port:");
inline const QString LabelUsername = QStringLiteral("Username:");
inline const QString LabelPassword = QStringLiteral("Password:");
inline const QString CaptionPassive = QStringLiteral("Passive mode");
inline const QString LabelUseTls = QStringLiteral("Use TLS:");
inline const QStringList TlsModes = {QStringLiteral("No"), QStringLiteral("Implicit"), QStringLiteral("Require"),
                                     QStringLiteral("Explicit")};
inline const QString LabelProtection = QStringLiteral("Protection:");
inline const QStringList ProtectionModes = {QStringLiteral("Clear"), QStringLiteral("Private")};
inline const QString SectionFile = QStringLiteral("File");
inline const QString SectionFiles = QStringLiteral("Files");
inline const QString LabelRemote = QStringLiteral("Remote:");
inline const QString LabelDestination = QStringLiteral("Destination:");
inline const QString LabelSource = QStringLiteral("Source:");
inline const QString AllFilesFilter = QStringLiteral("All Files (*.*)|*.*");
inline const QString SectionCdsTable = QStringLiteral("CDS table");
inline const QString LabelServer = QStringLiteral("Server:");
inline const QString LabelDatabaseId = QStringLiteral("Database Id:");
inline const QString RefreshReturnedValuesHint = QStringLiteral("Refresh values that this action will return");
inline const QString TabSearch = QStringLiteral("Search");
inline const QString SectionSearch = QStringLiteral("Search");
inline const QString SectionNotEqual = QStringLiteral("Not equal");
inline const QString ColumnField = QStringLiteral("Field");
inline const QString ColumnContains = QStringLiteral("Contains");
inline const QString ColumnNotEqualTo = QStringLiteral("Not equal to");
inline const QString ColumnEqualTo = QStringLiteral("Equal to");
inline const QString ColumnValueToAdd = QStringLiteral("Value to add");
inline const QString ColumnUpdateWithValue = QStringLiteral("Update with value");
inline const QString CaptionReturnEmptyWhenNotFound = QStringLiteral("Return empty string when nothing is found");
inline const QString LabelNotFoundMessage = QStringLiteral("Not found abort message:");
inline const QString CaptionExecuteIfNotFound = QStringLiteral("Execute child actions if not found");
inline const QString LabelField = QStringLiteral("Field:");
inline const QString LabelUniqueId = QStringLiteral("Unique id:");

// The value types of the JSON write editor, in the order of their ordinals.
inline const QStringList JsonTypes = {QStringLiteral("String"), QStringLiteral("Number"), QStringLiteral("Bool"),
                                      QStringLiteral("Object"), QStringLiteral("Array"), QStringLiteral("Null")};

} // namespace EditorTexts
