#pragma once

#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfDocumentBuilder.h"
#include "platform/richtext/RtfFormatState.h"
#include "platform/richtext/RtfPicture.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QTextDocument;

// Walks the groups and control words of RTF and hands the text with its
// formatting to a document builder. Groups carry the character and
// paragraph formatting and the destination they belong to; unknown
// destinations and groups nested beyond RtfMaxGroupDepth are skipped whole.
class RtfParser
{
public:
    RtfParser(QByteArrayView rtf, QTextDocument &document);

    void read();

private:
    enum class Destination { Text, FontTable, ColourTable, Picture, Skip };

    struct Group
    {
        Destination destination = Destination::Text;
        RtfCharacterState character;
        RtfParagraphState paragraph;
        int unicodeSkip = 1;
    };

    // A font of the font table while its entry is read.
    struct FontEntry
    {
        int number = 0;
        QByteArray name;
        int charset = -1;
        int codePage = 0;
    };

    bool handle(const RtfToken &token);
    void finish();
    void startGroup();
    bool endGroup();
    void handleText(QByteArrayView text);
    void handleByte(unsigned char byte);
    void handleSymbol(char symbol);
    void handleWord(const RtfToken &token);
    bool handleDestinationWord(QByteArrayView word);
    bool handleDocumentWord(QByteArrayView word, const RtfToken &token);
    bool handleTableEntryWord(QByteArrayView word, const RtfToken &token);
    bool handleCharacterWord(QByteArrayView word, const RtfToken &token);
    bool handleParagraphWord(QByteArrayView word, const RtfToken &token);
    bool handleTextWord(QByteArrayView word, const RtfToken &token);
    void handleTableWord(QByteArrayView word, const RtfToken &token);
    void handlePictureWord(QByteArrayView word, const RtfToken &token);

    void addByte(unsigned char byte);
    void addCharacters(const QString &text);
    void prepareRun();
    void decodeRunBytes();
    void flushRun();
    void storeFont();
    void storeColour();
    void finishPicture();
    int codePageOfFont(int font) const;

    Group &top() { return m_groups.last(); }

    RtfTokenizer m_tokenizer;
    RtfDocumentBuilder m_builder;
    RtfTables m_tables;
    RtfCodePages m_codePages;
    QList<Group> m_groups;
    int m_skipDepth = 0;        // groups entered inside a skipped one
    bool m_starPending = false; // after \*: an unknown destination follows
    int m_skipCharacters = 0;   // the fallback characters left after \uN
    bool m_finished = false;

    std::optional<FontEntry> m_font;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourGiven = false;
    std::optional<RtfPicture> m_picture;
    qsizetype m_pictureDepth = 0;

    QString m_runText;
    QByteArray m_runBytes;
    int m_runCodePage = 0;
    RtfCharacterState m_runCharacter;
    RtfParagraphState m_runParagraph;
};
