/*
 * Reads RTF tokens one by one and drives RtfDocumentBuilder with what they mean. A stack of groups
 * carries the destination and formatting; an opening brace copies the top group and a closing
 * brace drops the copy, which restores the outer settings. Text is gathered into a run, first as
 * bytes of one code page and then as Unicode, and is flushed when the formatting changes or
 * something else must be written after it. Font and colour entries and pictures are collected in
 * members until their end is seen.
 */
#include "platform/richtext/RtfParser.h"

#include "platform/richtext/RtfReader.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Lengths beyond 22 inches are taken as 22 inches, sizes beyond 1638
// points as 1638 points: nothing printable needs more.
constexpr int MaxTwips = 22 * 1440;
constexpr int MaxHalfPoints = 3276;
constexpr int MaxScalePercent = 10000;

// The limit holds for both signs, from -31680 to 31680, so later differences between cell edges
// cannot overflow an int.
int twips(const RtfToken &token)
{
    return std::clamp(token.parameter, -MaxTwips, MaxTwips);
}

// A toggle such as \b: on without a parameter or with one other than 0.
bool toggle(const RtfToken &token)
{
    return !token.hasParameter || token.parameter != 0;
}

std::string_view view(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), size_t(bytes.size()));
}

// Destinations whose text is never shown, even when they come without \*.
bool isSkippedDestination(QByteArrayView word)
{
    static const std::unordered_set<std::string_view> skipped = {
        "author", "buptim", "comment", "creatim", "doccomm", "fldinst", "filetbl", "footer",
        "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "header",
        "headerf", "headerl", "headerr", "info", "keywords", "listoverridetable", "listtable",
        "nonshppict", "operator", "printim", "private", "revtbl", "revtim", "rxe", "stylesheet",
        "subject", "tc", "title", "txe", "xe"};
    return skipped.count(view(word)) > 0;
}

// Words that stand for one character of text.
const std::unordered_map<std::string_view, char16_t> &characterWords()
{
    // The line word becomes the Unicode line separator, which Qt shows as a line break inside the
    // same paragraph.
    static const std::unordered_map<std::string_view, char16_t> words = {
        {"tab", u'\t'},         {"line", u'\u2028'},    {"emdash", u'\u2014'},
        {"endash", u'\u2013'},  {"bullet", u'\u2022'},  {"lquote", u'\u2018'},
        {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
        {"emspace", u'\u2003'}, {"enspace", u'\u2002'}};
    return words;
}

bool startsWith(QByteArrayView word, const char *prefix)
{
    return word.startsWith(QByteArrayView(prefix));
}

// A border style word (\brdrs, \brdrdb ...) rather than its width or colour.
bool isBorderStyle(QByteArrayView word)
{
    return startsWith(word, "brdr") && word != "brdrw" && word != "brdrcf" && word != "brdrnone"
           && word != "brdrsp";
}

} // namespace

RtfParser::RtfParser(QByteArrayView rtf, QTextDocument &document)
    : m_tokenizer(rtf)
    , m_builder(document)
{
}

// Reading stops at the end of the tokens or when the outermost group closes; what follows that
// brace is not read.
void RtfParser::read()
{
    for (;;) {
        const RtfToken token = m_tokenizer.next();
        if (token.kind == RtfToken::End || !handle(token))
            break;
    }
    // Truncated text ends where it stops, in the formatting it had there.
    if (!m_finished && !m_groups.isEmpty())
        finish();
}

void RtfParser::finish()
{
    // The last run must reach the document before its paragraph is formatted. Both steps need a
    // group on the stack, so endGroup calls this before it removes the outermost one.
    flushRun();
    m_builder.finish(top().paragraph, top().character.format(m_tables));
    m_finished = true;
}

// False when the text is over (the outermost group closed).
bool RtfParser::handle(const RtfToken &token)
{
    if (token.kind == RtfToken::GroupStart) {
        m_skipCharacters = 0;
        startGroup();
        return true;
    }
    if (token.kind == RtfToken::GroupEnd) {
        m_skipCharacters = 0;
        return endGroup();
    }
    if (m_groups.isEmpty())
        return true; // before the outermost group
    // Binary data is taken before the test for skipped groups. Its bytes must leave the tokenizer
    // in any case, or braces and backslashes among them would be read as RTF.
    if (token.kind == RtfToken::ControlWord && token.word == "bin") {
        const QByteArrayView bytes = m_tokenizer.takeBinary(std::max(token.parameter, 0));
        // The word and its data together count as one replacement character.
        if (m_skipCharacters > 0)
            --m_skipCharacters;
        else if (m_skipDepth == 0 && top().destination == Destination::Picture && m_picture)
            m_picture->addBytes(bytes);
        return true;
    }
    // Braces were handled above, so the nesting stays right while the content of a skipped group
    // is dropped.
    if (m_skipDepth > 0 || top().destination == Destination::Skip)
        return true;
    switch (token.kind) {
    case RtfToken::Text:
        handleText(token.word);
        break;
    case RtfToken::HexByte:
        if (m_skipCharacters > 0)
            --m_skipCharacters;
        else
            handleByte(token.byte);
        break;
    case RtfToken::ControlSymbol:
        if (m_skipCharacters > 0)
            --m_skipCharacters;
        else
            handleSymbol(token.symbol);
        break;
    case RtfToken::ControlWord:
        if (m_skipCharacters > 0) {
            --m_skipCharacters;
        } else {
            // The star counts for one control word only. An unknown word after it makes the group
            // skipped. The accepted word shppict matches no handler in handleWord, so its group
            // keeps the outer destination and a picture inside it is read.
            const bool star = std::exchange(m_starPending, false);
            if (star && !handleDestinationWord(token.word))
                top().destination = Destination::Skip;
            else
                handleWord(token);
        }
        break;
    default:
        break;
    }
    return true;
}

void RtfParser::startGroup()
{
    m_starPending = false;
    // Groups inside a skipped one, or beyond the depth limit, are only counted. In {\info{\title
    // x}} the inner brace raises m_skipDepth to 1, its end brings it back to 0, and the last brace
    // removes the \info group itself.
    if (m_skipDepth > 0 || (!m_groups.isEmpty() && top().destination == Destination::Skip)
        || m_groups.size() >= RtfMaxGroupDepth) {
        ++m_skipDepth;
        return;
    }
    m_groups.append(m_groups.isEmpty() ? Group() : top());
}

bool RtfParser::endGroup()
{
    m_starPending = false;
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return true;
    }
    if (m_groups.isEmpty())
        return false;
    if (m_groups.size() == 1) { // the outermost group: the text is over
        finish();
        m_groups.removeLast();
        return false;
    }
    const Destination destination = top().destination;
    // This keeps a font whose name lacks the closing semicolon. After a semicolon m_font is
    // already empty, so no entry is stored twice.
    if (destination == Destination::FontTable && m_font)
        storeFont();
    // Groups nested in a picture inherit its destination, so the depth tells which brace ends the
    // picture. The test needs the group still on the stack, while finishPicture runs after its
    // removal to take the paragraph of the surrounding text.
    const bool endsPicture = destination == Destination::Picture && m_picture
                             && m_groups.size() == m_pictureDepth;
    m_groups.removeLast();
    if (endsPicture)
        finishPicture();
    return true;
}

void RtfParser::handleText(QByteArrayView text)
{
    // Skipping may span tokens: with 3 characters to skip, the text "ab" is dropped whole and 1
    // remains for the next token. With 1 to skip, "?abc" leaves "abc".
    const qsizetype skipped = std::min<qsizetype>(m_skipCharacters, text.size());
    m_skipCharacters -= int(skipped);
    text = text.sliced(skipped);
    switch (top().destination) {
    case Destination::Picture:
        if (m_picture)
            m_picture->addHexDigits(text);
        break;
    case Destination::FontTable:
    case Destination::ColourTable:
    case Destination::Text:
        for (const char c : text)
            handleByte(static_cast<unsigned char>(c));
        break;
    case Destination::Skip:
        break;
    }
}

void RtfParser::handleByte(unsigned char byte)
{
    switch (top().destination) {
    case Destination::Text:
        // Other control bytes below 0x20 add nothing to the text.
        if (byte == '\t')
            addCharacters(QStringLiteral("\t"));
        else if (byte >= 0x20)
            addByte(byte);
        break;
    case Destination::FontTable:
        if (!m_font)
            break;
        // The semicolon ends the entry and empties m_font, so further bytes are ignored until the
        // next \f.
        if (byte == ';')
            storeFont();
        else
            m_font->name.append(char(byte));
        break;
    case Destination::ColourTable:
        // Each semicolon adds an entry, even without colour words before it, because \cf and
        // \highlight refer to colours by position.
        if (byte == ';')
            storeColour();
        break;
    default:
        break;
    }
}

void RtfParser::handleSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // An escaped brace or backslash is an ordinary byte of the current destination, so it can
        // also be part of a font name.
        handleByte(static_cast<unsigned char>(symbol));
        break;
    case '*':
        m_starPending = true;
        break;
    case '~':
        addCharacters(QString(QChar(0x00A0)));
        break;
    case '-':
        addCharacters(QString(QChar(0x00AD)));
        break;
    case '_':
        addCharacters(QString(QChar(0x2011)));
        break;
    default:
        break;
    }
}

// After \*: true when the word names a destination whose content is read.
bool RtfParser::handleDestinationWord(QByteArrayView word)
{
    return word == "shppict";
}

void RtfParser::handleWord(const RtfToken &token)
{
    const QByteArrayView word = token.word;
    if (isSkippedDestination(word)) {
        top().destination = Destination::Skip;
        return;
    }
    // Inside a picture, words go to the picture alone and leave the character and paragraph
    // settings untouched.
    if (top().destination == Destination::Picture) {
        handlePictureWord(word, token);
        return;
    }
    // The first handler that knows the word ends the search. handleTableWord comes last and
    // ignores words it does not know.
    if (handleDocumentWord(word, token) || handleTableEntryWord(word, token)
        || handleCharacterWord(word, token) || handleParagraphWord(word, token)
        || handleTextWord(word, token))
        return;
    handleTableWord(word, token);
}

// The destinations and the document's settings.
bool RtfParser::handleDocumentWord(QByteArrayView word, const RtfToken &token)
{
    Group &group = top();
    if (word == "fonttbl") {
        group.destination = Destination::FontTable;
        m_font.reset();
    } else if (word == "colortbl") {
        group.destination = Destination::ColourTable;
        m_colourGiven = false;
        m_red = m_green = m_blue = 0;
    } else if (word == "pict") {
        // A picture starts only where text is read. In a font table, for example, its group is
        // skipped, which keeps its hex digits out of the font name.
        if (group.destination == Destination::Text) {
            group.destination = Destination::Picture;
            m_picture.emplace();
            // The depth counts the picture's own group; endGroup compares it before removing a
            // group.
            m_pictureDepth = m_groups.size();
        } else {
            group.destination = Destination::Skip;
        }
    } else if (word == "ansi") {
        m_tables.codePage = RtfCodePages::Western;
    } else if (word == "mac") {
        m_tables.codePage = 10000;
    } else if (word == "pc") {
        m_tables.codePage = 437;
    } else if (word == "pca") {
        m_tables.codePage = 850;
    } else if (word == "ansicpg") {
        m_tables.codePage = token.parameter;
    } else if (word == "deff") {
        m_tables.defaultFont = token.parameter;
        // The current group takes the default font at once, so text that chooses no font of its
        // own uses it too.
        group.character.font = token.parameter;
    } else if (word == "uc") {
        group.unicodeSkip = std::clamp(token.parameter, 0, 255);
    } else {
        return false;
    }
    return true;
}

// The entries of the font and colour tables.
bool RtfParser::handleTableEntryWord(QByteArrayView word, const RtfToken &token)
{
    if (word == "f") {
        // Inside the font table \f opens a new entry; elsewhere it selects a font for the text
        // that follows.
        if (top().destination == Destination::FontTable)
            m_font = FontEntry{token.parameter, {}, -1, 0};
        else
            top().character.font = token.parameter;
    } else if (word == "fcharset") {
        if (m_font)
            m_font->charset = token.parameter;
    } else if (word == "cpg") {
        if (m_font)
            m_font->codePage = token.parameter;
    } else if (word == "red" || word == "green" || word == "blue") {
        const int value = std::clamp(token.parameter, 0, 255);
        (word == "red" ? m_red : word == "green" ? m_green : m_blue) = value;
        // The flag tells black, given as three zeros, from an entry with no colour words, which
        // means the automatic colour.
        m_colourGiven = true;
    } else {
        return false;
    }
    return true;
}

bool RtfParser::handleCharacterWord(QByteArrayView word, const RtfToken &token)
{
    RtfCharacterState &character = top().character;
    if (word == "plain") {
        // A fresh state has font number 0, so the document's default font must be set again after
        // it.
        character = RtfCharacterState();
        character.font = m_tables.defaultFont;
    } else if (word == "b") {
        character.bold = toggle(token);
    } else if (word == "i") {
        character.italic = toggle(token);
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "uldash" || word == "ulth"
               || word == "ulw" || word == "ulwave") {
        character.underline = toggle(token);
    } else if (word == "ulnone") {
        character.underline = false;
    } else if (word == "strike") {
        character.strikeOut = toggle(token);
    } else if (word == "v") {
        character.hidden = toggle(token);
    } else if (word == "fs") {
        // Sizes are in half points: 24 is 12 points, and the lower limit of 2 is 1 point.
        character.halfPoints = token.hasParameter ? std::clamp(token.parameter, 2, MaxHalfPoints) : 24;
    } else if (word == "cf") {
        character.colour = std::max(token.parameter, 0);
    } else if (word == "highlight") {
        character.highlight = std::max(token.parameter, 0);
    } else {
        return false;
    }
    return true;
}

bool RtfParser::handleParagraphWord(QByteArrayView word, const RtfToken &token)
{
    RtfParagraphState &paragraph = top().paragraph;
    if (word == "pard") {
        // This clears inTable as well, so the next content without \intbl makes the builder leave
        // the table.
        paragraph = RtfParagraphState();
    } else if (word == "ql") {
        paragraph.alignment = Qt::AlignLeft;
    } else if (word == "qr") {
        paragraph.alignment = Qt::AlignRight;
    } else if (word == "qc") {
        paragraph.alignment = Qt::AlignHCenter;
    } else if (word == "qj") {
        paragraph.alignment = Qt::AlignJustify;
    } else if (word == "li") {
        paragraph.leftIndent = twips(token);
    } else if (word == "ri") {
        paragraph.rightIndent = twips(token);
    } else if (word == "fi") {
        paragraph.firstLineIndent = twips(token);
    } else if (word == "sb") {
        // Spacing cannot be negative, unlike the indents above.
        paragraph.spaceBefore = std::max(twips(token), 0);
    } else if (word == "sa") {
        paragraph.spaceAfter = std::max(twips(token), 0);
    } else if (word == "sl") {
        paragraph.lineSpacing = twips(token);
    } else if (word == "slmult") {
        paragraph.lineMultiple = toggle(token);
    } else if (word == "intbl") {
        paragraph.inTable = true;
    } else {
        return false;
    }
    return true;
}

// Paragraph breaks, Unicode characters and the named characters.
bool RtfParser::handleTextWord(QByteArrayView word, const RtfToken &token)
{
    Group &group = top();
    if (word == "par" || word == "sect" || word == "page") {
        if (group.destination == Destination::Text) {
            // The run belongs to the paragraph that ends here; flushed later, it would land behind
            // the break.
            flushRun();
            m_builder.endParagraph(group.paragraph, group.character.format(m_tables));
        }
    } else if (word == "u") {
        if (token.hasParameter) {
            // The parameter is a signed 16-bit number, so values above 32767 are written as
            // negative ones: -3913 stands for 65536 - 3913 = 61623. A character beyond 0xFFFF
            // comes as two such words, whose surrogate halves join in m_runText.
            const int code = token.parameter < 0 ? token.parameter + 65536 : token.parameter;
            if (code >= 0 && code <= 0xFFFF)
                addCharacters(QString(QChar(char16_t(code))));
        }
        m_skipCharacters = group.unicodeSkip;
    } else if (const auto named = characterWords().find(view(word)); named != characterWords().end()) {
        addCharacters(QString(QChar(named->second)));
    } else {
        return false;
    }
    return true;
}

void RtfParser::handleTableWord(QByteArrayView word, const RtfToken &token)
{
    const Group &group = top();
    if (word == "trowd") {
        m_builder.defineRow();
    } else if (word == "trleft") {
        m_builder.setRowLeft(twips(token));
    } else if (word == "trgaph") {
        m_builder.setCellGap(twips(token));
    } else if (word == "cellx") {
        m_builder.addCellRight(twips(token));
    } else if (isBorderStyle(word)) {
        m_builder.setCellBorders();
    } else if (word == "cell" && group.destination == Destination::Text) {
        // As with \par, pending text must go into this cell before the builder moves on to the
        // next.
        flushRun();
        m_builder.endCell(group.paragraph, group.character.format(m_tables));
    } else if (word == "row" && group.destination == Destination::Text) {
        flushRun();
        m_builder.endRow();
    }
}

void RtfParser::handlePictureWord(QByteArrayView word, const RtfToken &token)
{
    if (!m_picture)
        return;
    if (word == "pngblip")
        m_picture->setKind(RtfPicture::Png);
    else if (word == "jpegblip")
        m_picture->setKind(RtfPicture::Jpeg);
    else if (word == "picwgoal")
        m_picture->setGoalWidth(std::clamp(token.parameter, 0, MaxTwips));
    else if (word == "pichgoal")
        m_picture->setGoalHeight(std::clamp(token.parameter, 0, MaxTwips));
    else if (word == "picscalex")
        m_picture->setScaleX(std::clamp(token.parameter, 0, MaxScalePercent));
    else if (word == "picscaley")
        m_picture->setScaleY(std::clamp(token.parameter, 0, MaxScalePercent));
}

void RtfParser::addByte(unsigned char byte)
{
    if (top().character.hidden)
        return;
    // This may flush the old run, so it comes before the code page of the new byte is compared and
    // stored.
    prepareRun();
    const int codePage = codePageOfFont(top().character.font);
    // Bytes are gathered rather than decoded singly because a character may take several: in code
    // page 932, \'82\'a0 is one character. When the code page changes, the bytes so far are
    // decoded with the old one before it is replaced.
    if (codePage != m_runCodePage)
        decodeRunBytes();
    m_runCodePage = codePage;
    m_runBytes.append(char(byte));
}

void RtfParser::addCharacters(const QString &text)
{
    if (top().destination != Destination::Text || top().character.hidden)
        return;
    prepareRun();
    // Bytes collected earlier stand before these characters, so they are decoded first to keep the
    // order.
    decodeRunBytes();
    m_runText += text;
}

// Starts a run in the current formatting, ending the one before when the
// formatting changed.
void RtfParser::prepareRun()
{
    const Group &group = top();
    // Of the paragraph settings only inTable can end a run, since it decides where the text goes.
    // Alignment, indents and spacing are applied when the paragraph closes.
    const bool running = !m_runText.isEmpty() || !m_runBytes.isEmpty();
    if (running && (group.character == m_runCharacter
                    && group.paragraph.inTable == m_runParagraph.inTable))
        return;
    flushRun();
    m_runCharacter = group.character;
    m_runParagraph = group.paragraph;
}

void RtfParser::decodeRunBytes()
{
    if (m_runBytes.isEmpty())
        return;
    m_runText += m_codePages.decode(m_runBytes, m_runCodePage);
    m_runBytes.clear();
}

void RtfParser::flushRun()
{
    decodeRunBytes();
    if (m_runText.isEmpty())
        return;
    // Font and colour numbers are looked up at this point, in the tables as read so far.
    m_builder.addText(m_runText, m_runCharacter.format(m_tables), m_runParagraph);
    m_runText.clear();
}

void RtfParser::storeFont()
{
    // The entry is copied out first, because m_font is emptied to show that no font is open.
    const FontEntry entry = *m_font;
    m_font.reset();
    RtfFont font;
    // An explicit code page wins over the character set. With neither, the stored value stays 0,
    // which codePageOfFont takes as the document's code page.
    if (entry.codePage > 0)
        font.codePage = entry.codePage;
    else if (entry.charset >= 0)
        font.codePage = RtfCodePages::ofCharset(entry.charset, m_tables.codePage);
    // The name is written in the font's own code page, so its bytes can be decoded only after that
    // is known.
    const int codePage = font.codePage > 0 ? font.codePage : m_tables.codePage;
    font.name = m_codePages.decode(entry.name, codePage).trimmed();
    // A repeated font number replaces the earlier entry.
    m_tables.fonts.insert(entry.number, font);
}

void RtfParser::storeColour()
{
    // A table of ";\red255\green0\blue0;" gives an invalid colour at index 0 and red at index 1,
    // so \cf1 is red and \cf0 sets no colour.
    m_tables.colours.append(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
    m_colourGiven = false;
    m_red = m_green = m_blue = 0;
}

void RtfParser::finishPicture()
{
    // The picture is copied and m_picture emptied before anything can return early, so an
    // unreadable one leaves no state behind.
    const RtfPicture picture = *m_picture;
    m_picture.reset();
    const QImage image = picture.image();
    if (image.isNull())
        return;
    // Text read before the picture is still in the run and must be written first, or it would
    // follow the picture.
    flushRun();
    m_builder.addImage(image, picture.displaySize(image), top().paragraph);
}

int RtfParser::codePageOfFont(int font) const
{
    // A font number missing from the table is decoded like one without a code page.
    const auto found = m_tables.fonts.constFind(font);
    if (found != m_tables.fonts.constEnd() && found->codePage > 0)
        return found->codePage;
    return m_tables.codePage;
}
