#include "platform/rich_text.h"
#include "support/wait_until.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <utility>
#include <vector>

namespace {
QTextDocument* Read(QTextDocument& doc, const char* rtf) {
    EXPECT_TRUE(ReadRtf(QByteArray(rtf), &doc)) << rtf;
    return &doc;
}
// A red picture of that size as the hex digits of a PNG file.
QByteArray PngHex(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}
// The text as the file holds it: a paragraph that the reader laid out as several blocks is
// joined again, and the zero-width places to break are left out.
QString TextAsWritten(const QTextDocument& doc) {
    QString text;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin() && StartOf(block) != BlockStart::Continuation)
            text += u'\n';
        text += block.text();
    }
    return text.replace(QChar(u'\u2028'), u'\n').remove(QChar(u'\u200B'));
}
// Each block's formats and its text in runs of one format.
struct BlockAsRead {
    QTextBlockFormat format;
    QTextCharFormat breakFormat;
    std::vector<std::pair<QString, QTextCharFormat>> runs;
    bool operator==(const BlockAsRead&) const = default;
};
std::vector<BlockAsRead> Blocks(const QTextDocument& doc) {
    std::vector<BlockAsRead> blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        BlockAsRead b{block.blockFormat(), block.charFormat(), {}};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!b.runs.empty() && b.runs.back().second == f.charFormat())
                b.runs.back().first += f.text();
            else
                b.runs.emplace_back(f.text(), f.charFormat());
        }
        blocks.push_back(std::move(b));
    }
    return blocks;
}
QTextCharFormat FormatAt(const QTextDocument& doc, int position) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}
} // namespace

TEST(RichTextReader, ReadsTextGroupsBoldAndCodePageEscapes) {
    QTextDocument doc;
    Read(doc, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Bold} plain\\par caf\\'e9\\par}");
    EXPECT_EQ(doc.toPlainText(), "Bold plain\ncaf\u00e9");
    EXPECT_EQ(FormatAt(doc, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(doc, 3).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(doc, 4).fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatAt(doc, 0).fontFamilies().toStringList(), QStringList{"Arial"});

    Read(doc, "{\\rtf1 one\\\r\ntwo}"); // a backslash before a line end ends a paragraph
    EXPECT_EQ(doc.toPlainText(), "one\ntwo");
}

TEST(RichTextReader, FontsSizesColoursAndParagraphs) {
    QTextDocument doc;
    Read(doc, "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss{\\*\\panose 020b}Arial;}"
              "\\f1\\fmodern Courier New;}{\\colortbl;\\red255\\green0\\blue0;}"
              "\\pard\\qc\\li720\\fi-360 \\fs40\\cf1\\i\\ul big\\ul0\\i0\\cf0\\fs24  "
              "mono\\par\\pard\\qr\\plain\\f0 right\\par}");
    EXPECT_EQ(doc.toPlainText(), "big mono\nright");
    const QTextCharFormat big = FormatAt(doc, 0);
    EXPECT_EQ(big.fontPointSize(), 20);
    EXPECT_TRUE(big.fontItalic());
    EXPECT_TRUE(big.fontUnderline());
    EXPECT_EQ(big.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(big.fontFamilies().toStringList(), QStringList{"Courier New"}); // \deff1
    const QTextCharFormat mono = FormatAt(doc, 5);
    EXPECT_EQ(mono.fontPointSize(), 12);
    EXPECT_FALSE(mono.fontItalic() || mono.fontUnderline());
    EXPECT_EQ(FormatAt(doc, 10).fontFamilies().toStringList(), QStringList{"Arial"});

    const QTextBlockFormat first = doc.begin().blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.leftMargin(), 48);
    EXPECT_EQ(first.textIndent(), -24);
    EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(doc.lastBlock().blockFormat().leftMargin(), 0);
}

TEST(RichTextReader, UnicodeIgnorableGroupsTablesAndSymbols) {
    QTextDocument doc;
    Read(doc, "{\\rtf1\\ansi{\\*\\generator Writer;}{\\info{\\title T}}{\\stylesheet{\\s0 N;}}"
              "\\uc1\\u8364?\\u-3?{\\uc2\\u8594\\'3f\\'3f}x\\~y\\{\\}\\\\\\tab z\\line w\r\n"
              "\\par\\trowd\\intbl a\\cell b\\cell\\row {\\field{\\*\\fldinst HYPERLINK x}"
              "{\\fldrslt link}}\\emdash\\bullet\\ldblquote q\\rdblquote\\unknownword7 end\\par"
              "\\par}");
    // Plain text shows a non-breaking space as a blank and a line break as a line end.
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf16(u"\u20ac\ufffd\u2192x y{}\\\tz\nw\n"
                                                    u"a\tb\t\nlink\u2014\u2022\u201cq\u201dend"));
    EXPECT_EQ(doc.blockCount(), 3);
}

TEST(RichTextReader, ShowsPngPicturesAndRefusesWhatIsNoRtf) {
    const QByteArray rtf = "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picwgoal600\\pichgoal450 " +
                           PngHex(4, 3) + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, &doc));
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf16(u"a\ufffcb"));
    const QTextImageFormat f = FormatAt(doc, 1).toImageFormat();
    ASSERT_TRUE(f.isValid());
    EXPECT_EQ(f.width(), 40);
    EXPECT_EQ(f.height(), 30);
    EXPECT_EQ(doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().size(),
              QSize(4, 3));

    doc.setPlainText("kept");
    EXPECT_FALSE(ReadRtf("plain text", &doc));
    EXPECT_FALSE(ReadRtf("", &doc));
    EXPECT_EQ(doc.toPlainText(), "kept");
    EXPECT_TRUE(ReadRtf("{\\rtf1 {\\b unclosed", &doc)); // a cut file shows what it holds
    EXPECT_EQ(doc.toPlainText(), "unclosed");
}

TEST(RichTextReader, SizesIndentsAndSpacingStayWithinTheBox) {
    // Each would keep the layout of a text box busy for minutes.
    const QSize box(630, 385);
    QTextEdit edit;
    edit.resize(box);
    edit.show();
    QTextDocument& doc = *edit.document();

    ASSERT_TRUE(ReadRtf("{\\rtf1\\sb200000000\\sa500000000 a\\par b}", &doc, box));
    EXPECT_EQ(doc.begin().blockFormat().topMargin(), 385);
    EXPECT_EQ(doc.begin().blockFormat().bottomMargin(), 385);

    ASSERT_TRUE(
        ReadRtf("{\\rtf1\\li999999999\\ri-999999999\\fi-999999999\\fs999999999 a}", &doc, box));
    EXPECT_EQ(doc.begin().blockFormat().leftMargin(), 630);
    EXPECT_EQ(doc.begin().blockFormat().rightMargin(), 0);
    EXPECT_EQ(doc.begin().blockFormat().textIndent(), -630);
    EXPECT_EQ(FormatAt(doc, 0).fontPointSize(), 385 * 0.75);
    EXPECT_LT(doc.documentLayout()->documentSize().height(), 4 * 385);

    ASSERT_TRUE(ReadRtf("{\\rtf1{\\pict\\pngblip\\picwgoal800000000\\pichgoal200000000 " +
                            PngHex(4, 1) + "}}",
                        &doc, box));
    const QTextImageFormat picture = FormatAt(doc, 0).toImageFormat();
    EXPECT_EQ(picture.width(), 630); // kept to the box, in its proportions
    EXPECT_EQ(picture.height(), 157.5);
}

// One word of thousands of characters gets a zero-width space every so often, where the layout
// may break its lines; every character of the file is kept, and the lessons we ship, whose words
// are short, read exactly as written.
TEST(RichTextReader, VeryLongWordsGetPlacesToBreakAndKeepEveryCharacter) {
    const QString zwsp(u'\u200B');
    QByteArray runs = "{\\rtf1";
    QString runsText;
    for (int i = 0; i < 4000; ++i) {
        runs += i % 2 ? "{\\b run}" : "{\\fs40 run}";
        runsText += "run";
    }
    QByteArray pairs = "{\\rtf1 a";
    QString pairsText = "a";
    for (int i = 0; i < 600; ++i) {
        pairs += "\\u-10179?\\u-8704?"; // U+1F600, one character in two halves
        pairsText += QString::fromUtf16(u"\U0001F600");
    }
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"300,000 =", "{\\rtf1 " + QByteArray(300000, '=') + "}", QString(300000, u'=')},
        {"at \\fs600", "{\\rtf1\\fs600 " + QByteArray(37500, 'x') + "}", QString(37500, u'x')},
        {"runs without a blank", runs + "}", runsText},
        {"surrogate pairs", pairs + "}", pairsText},
        {"words of a paragraph each",
         "{\\rtf1 " + QByteArray(200, 'a') + "\\par " + QByteArray(200, 'b') + " " +
             QByteArray(200, 'c') + "}",
         QString(200, u'a') + "\n" + QString(200, u'b') + " " + QString(200, u'c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, &doc));
        const QString shown = doc.toPlainText();
        // No stretch between places to break is longer than the longest word of any lesson
        // by much, and no character is split from its other half.
        qsizetype longest = 0, run = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QChar ch = shown[i];
            run = ch == u' ' || ch == u'\n' || ch == u'\u200B' ? 0 : run + 1;
            longest = std::max(longest, run);
            if (ch == u'\u200B' && i + 1 < shown.size()) {
                EXPECT_FALSE(shown[i + 1].isLowSurrogate()) << i;
            }
        }
        EXPECT_LE(longest, 251);
        EXPECT_EQ(TextAsWritten(doc), c.text);
    }

    const auto lessons = std::filesystem::path(QF_SOURCE_DIR) / "data" / "lessons";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(lessons)) {
        SCOPED_TRACE(entry.path().filename().string());
        QFile file(QString::fromStdString(entry.path().string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(file.readAll(), &doc));
        EXPECT_FALSE(doc.toPlainText().contains(zwsp));
        EXPECT_GT(doc.toPlainText().size(), 100);
        ++read;
    }
    EXPECT_GT(read, 0);
}

// Qt's layout of a text box never finishes once a line would end 2^23 pixels or more below the
// top, however the text is split into paragraphs: each lesson here would pass that laid out at
// the narrowest width in the size asked for, so it comes in smaller type, every character kept.
TEST(RichTextReader, NoLessonGrowsTallerThanTheLayoutFinishes) {
    QByteArray paragraphs = "{\\rtf1\\fs200 ", lines = "{\\rtf1\\fs200 ", pictures = "{\\rtf1 ";
    QString paragraphsText, linesText, picturesText;
    for (int i = 0; i < 60000; ++i) {
        paragraphs += "x\\par ";
        paragraphsText += i ? "\nx" : "x";
        lines += "x\\line ";
        linesText += "x\n";
    }
    const QByteArray picture =
        "{\\pict\\pngblip\\picwgoal99999\\pichgoal99999 " + PngHex(1, 1) + "}\\par ";
    for (int i = 0; i < 9000; ++i) {
        pictures += picture;
        picturesText += QString(i ? "\n" : "") + QChar(u'\uFFFC');
    }
    const QSize maximised(1280, 1000);
    const struct {
        const char* name;
        QByteArray rtf;
        QSize box;
        QString text;
    } cases[] = {
        {"\\fs600", "{\\rtf1\\fs600 " + QByteArray(37400, 'x') + "}", RtfDefaultBox,
         QString(37400, u'x')},
        {"\\fs600 in a maximised window", "{\\rtf1\\fs9999 " + QByteArray(20000, 'x') + "}",
         maximised, QString(20000, u'x')},
        {"60,000 paragraphs", paragraphs + "}", RtfDefaultBox, paragraphsText},
        {"60,000 lines of one paragraph", lines + "}", RtfDefaultBox, linesText},
        {"9,000 pictures", pictures + "}", maximised, picturesText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, &doc, c.box));
        EXPECT_EQ(TextAsWritten(doc), c.text);
        // Laid out in pages, the layout ends whatever the height, and the last page's bottom
        // is the height a text box, which breaks a word longer than a line anywhere, would
        // need. The narrowest is not always the tallest: a line narrower than one letter takes
        // the whole word.
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(wrap);
        for (const int width : {RtfNarrowestWidth, c.box.width()}) {
            doc.setPageSize(QSizeF(width, 1 << 20));
            const QRectF last = doc.documentLayout()->blockBoundingRect(doc.lastBlock());
            EXPECT_LT(last.bottom(), INT_MAX / 256) << width;
        }
    }

    // A lesson of more lines than any type is small enough for leaves the box as it was.
    QTextDocument doc;
    doc.setPlainText("kept");
    QByteArray endless = "{\\rtf1 ";
    for (int i = 0; i < 1500000; ++i)
        endless += "\\line";
    EXPECT_FALSE(ReadRtf(endless + "}", &doc));
    EXPECT_EQ(doc.toPlainText(), "kept");
}

// A paragraph of tens of thousands of characters is laid out as blocks of about 16,000, split
// at a blank or in the place of a forced line break; its first block keeps the indent and the
// space before, its last the space after, and it is written back as one paragraph.
TEST(RichTextReader, ALongParagraphIsLaidOutAsBlocksAndWrittenAsOne) {
    QString words, lines;
    while (words.size() < 40000)
        words += "several words ";
    QByteArray rtf = "{\\rtf1\\fi360\\sb120\\sa240 " + words.toLatin1() + "\\par\\pard ";
    for (int i = 0; i < 10000; ++i) {
        rtf += "e|--3--5--|\\line ";
        lines += "e|--3--5--|\n";
    }
    rtf += "end}";
    lines += "end";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, &doc));
    ASSERT_EQ(TextAsWritten(doc), words + "\n" + lines);

    std::vector<QTextBlock> blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        EXPECT_LE(block.length(), 16384 + 256);
        blocks.push_back(block);
    }
    ASSERT_EQ(blocks.size(), 3u + 8u); // 40,000 characters, then 120,000

    EXPECT_EQ(StartOf(blocks[1]), BlockStart::Continuation);
    EXPECT_TRUE(blocks[0].text().endsWith(u' ') && !blocks[1].text().startsWith(u' '));
    EXPECT_EQ(StartOf(blocks[3]), BlockStart::Paragraph);
    for (size_t i = 4; i < blocks.size(); ++i)
        EXPECT_EQ(StartOf(blocks[i]), BlockStart::LineBreak) << i;
    EXPECT_EQ(blocks[0].blockFormat().textIndent(), 24);
    EXPECT_EQ(blocks[0].blockFormat().topMargin(), 8);
    EXPECT_EQ(blocks[0].blockFormat().bottomMargin(), 0);
    EXPECT_EQ(blocks[1].blockFormat().textIndent(), 0);
    EXPECT_EQ(blocks[1].blockFormat().topMargin(), 0);
    EXPECT_EQ(blocks[2].blockFormat().bottomMargin(), 16);

    const QByteArray written = WriteRtf(doc);
    EXPECT_EQ(written.count("\\par\r\n"), 2);
    EXPECT_EQ(written.count("\\line"), 10000);
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(written, &back));
    EXPECT_EQ(TextAsWritten(back), TextAsWritten(doc));
}

// After a letter at most 30 combining marks are kept, whether they come as one half of a
// character or two; Qt shapes a letter and its marks as one, and a letter with 100,000 takes
// seconds.
TEST(RichTextReader, KeepsAtMostThirtyCombiningMarksAfterALetter) {
    QByteArray rtf = "{\\rtf1 a";
    for (int i = 0; i < 100000; ++i)
        rtf += "\\u769?";
    rtf += " b{\\b \\u769?\\u769?}\\u769? c";
    for (int i = 0; i < 40; ++i)
        rtf += "\\u-10188?\\u-8859?"; // U+1D165, a combining stem
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf + " d}", &doc));
    const QString stem = QString::fromUcs4(U"\U0001D165");
    EXPECT_EQ(doc.toPlainText(), "a" + QString(30, u'\u0301') + " b" + QString(3, u'\u0301') +
                                     " c" + stem.repeated(30) + " d");
}

// Read a byte and a block at a time, each lesson comes out as read whole: the same text in the
// same blocks and formats, a paragraph's format known only at its end, and a lesson too tall at
// its own size put in afresh in smaller type once the whole is read.
TEST(RichTextReader, ALessonReadInPiecesComesOutAsReadWhole) {
    const QByteArray picture = "{\\pict\\pngblip\\picwgoal300\\pichgoal150 " + PngHex(4, 2) + "}";
    const struct {
        const char* name;
        QByteArray rtf;
    } cases[] = {
        {"runs and paragraphs",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Made Up Face;}}{\\colortbl;\\red200\\green0\\blue0;}"
         "\\f0 plain {\\b bold}\\par\\pard\\qc\\sb200 {\\f1\\cf1\\fs40 big}\\par\\par\\par last}"},
        {"a paragraph's format at its end",
         "{\\rtf1 left\\par centred\\qc\\li300\\par\\pard after}"},
        {"breaks, tabs, pictures and unicode",
         "{\\rtf1 a\\line b\\tab c " + picture + " \\u-10179?\\u-8704? \\'e9\\par}"},
        {"a long paragraph in blocks", "{\\rtf1\\fi200\\sa100 " +
                                           QByteArray("lesson ").repeated(6000) + "\\line " +
                                           QByteArray("=").repeated(20000) + "\\par end}"},
        {"a long paragraph's format at its end",
         "{\\rtf1 " + QByteArray("lesson ").repeated(6000) + "\\qc\\li300\\sa200\\par after}"},
        {"too tall at its own size", "{\\rtf1 start\\par\\fs600 " + QByteArray(37400, 'x') + "}"},
        {"a cut file", "{\\rtf1 {\\b unclosed\\par more"},
        {"nothing", "{\\rtf1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument whole, pieces;
        ASSERT_TRUE(ReadRtf(c.rtf, &whole));
        pieces.setPlainText("before");
        LessonLayout layout(c.rtf, &pieces, RtfDefaultBox);
        LessonLayout::Progress progress;
        while ((progress = layout.Step(1, 1)) == LessonLayout::Progress::Reading) {
        }
        ASSERT_EQ(progress, LessonLayout::Progress::Done);
        EXPECT_EQ(pieces.toPlainText(), whole.toPlainText());
        const std::vector<BlockAsRead> a = Blocks(whole), b = Blocks(pieces);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i] == b[i]) << "block " << i << ": " << a[i].runs.size() << " runs";
    }
}

// Qt looks for a family that no installed font has among fontconfig's fallbacks, once for each
// name: made-up names are asked for by the face Qt shows for them, while the installed and those
// that fontconfig knows another name for stay as they stand.
TEST(RichTextReader, MadeUpFontNamesComeAsTheFaceShownForThem) {
    QTextDocument doc;
    Read(doc, "{\\rtf1{\\fonttbl{\\f0 Qfx Zero;}{\\f1 Qfx One;}{\\f2 Arial;}{\\f3 DejaVu Serif;}"
              "{\\f4 serif;}}\\f0 a\\f1 b{\\b\\f1 c}\\f2 d\\f3 e\\f4 f}");
    const auto family = [&](int at) { return FormatAt(doc, at).fontFamilies().toStringList(); };
    QFont bold("Qfx One");
    bold.setBold(true);
    EXPECT_EQ(family(0), QStringList{QFontInfo(QFont("Qfx Zero")).family()});
    EXPECT_EQ(family(1), family(0));
    EXPECT_EQ(family(2), QStringList{QFontInfo(bold).family()});
    for (const auto& [at, name] : {std::pair{3, "Arial"}, {4, "DejaVu Serif"}, {5, "serif"}})
        EXPECT_EQ(family(at), QStringList{name});
}

// A box shows a lesson in the place of the one before, keeps it when the next is refused, and,
// since the reader keeps a lesson's height within what Qt lays out at the narrowest width, keeps
// its text that wide when made narrower still, and scrolls sideways.
TEST(RichTextBox, LaysItsTextOutNeverNarrowerThanTheNarrowestWidth) {
    QTextEdit box;
    box.resize(400, 300);
    box.show();
    ASSERT_TRUE(ShowRtf(box, "{\\rtf1 first}"));
    ASSERT_TRUE(ShowRtf(box, "{\\rtf1 some words}")); // in the place of the first
    EXPECT_FALSE(ShowRtf(box, "no rtf"));
    EXPECT_EQ(box.toPlainText(), "some words");
    EXPECT_EQ(box.textCursor().position(), 0);
    EXPECT_EQ(box.findChildren<QTextDocument*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    const auto pageWidth = [&] { return box.document()->pageSize().width(); };
    box.resize(120, 300);
    EXPECT_TRUE(WaitUntil([&] { return pageWidth() == RtfNarrowestWidth; })) << pageWidth();
    box.resize(500, 300);
    EXPECT_TRUE(WaitUntil([&] { return pageWidth() == box.viewport()->width(); })) << pageWidth();

    // A lesson found too tall only after its start is in comes back to the one before.
    QTextDocument* shown = box.document();
    ASSERT_TRUE(
        ShowRtf(box, "{\\rtf1 first line\\par" + QByteArray("\\line").repeated(1500000) + "}"));
    ASSERT_TRUE(WaitUntil([&] { return !ReadingRtf(box); }));
    EXPECT_EQ(box.document(), shown);
    EXPECT_EQ(box.toPlainText(), "some words");
}

TEST(RichTextWriter, WhatItWritesReadsBackWithItsFormats) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(16);
    bold.setFontFamilies(QStringList{"Courier New"});
    c.insertText("Title {x}\\", bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(24);
    c.setBlockFormat(centred);
    c.insertBlock(QTextBlockFormat());
    QTextCharFormat red;
    red.setForeground(QColor(0, 128, 255));
    red.setFontItalic(true);
    red.setFontUnderline(true);
    c.insertText(QString::fromUtf16(u"caf\u00e9 \u20ac \u4e50\ttab"), red);

    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    for (char ch : rtf)
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80); // 7-bit: every other character escaped

    QTextDocument back;
    ASSERT_TRUE(ReadRtf(rtf, &back));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    const QTextCharFormat b = FormatAt(back, 0);
    EXPECT_EQ(b.fontWeight(), QFont::Bold);
    EXPECT_EQ(b.fontPointSize(), 16);
    EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(back.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(back.begin().blockFormat().leftMargin(), 24);
    const QTextCharFormat r = FormatAt(back, 12);
    EXPECT_EQ(r.foreground().color(), QColor(0, 128, 255));
    EXPECT_TRUE(r.fontItalic() && r.fontUnderline());
    EXPECT_EQ(WriteRtf(back), rtf);
}
