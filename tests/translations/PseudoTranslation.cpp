// Writes a translation of the template in which every text is itself between
// PseudoOpen and PseudoClose, so a text shown without them escaped the
// translation system.
//   pseudo_translation TEMPLATE.ts OUT.ts LANGUAGE
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

#include "PseudoMarks.h"

// Copies the template as a stream, holding one message at a time. Only names, sources and comments
// are carried over; other elements, the template's own translations among them, are passed by.
// Returns 2 for a wrong argument count, and 1 for a file that cannot be opened, malformed XML or a
// template without messages.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: pseudo_translation TEMPLATE.ts OUT.ts LANGUAGE\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    // The template is opened first, so if that fails an existing output file is not truncated.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "pseudo_translation: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    QXmlStreamReader reader(&in);
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    writer.writeStartElement(QStringLiteral("TS"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    writer.writeAttribute(QStringLiteral("language"), QString::fromLocal8Bit(argv[3]));
    int messages = 0;
    QString context, source, comment;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto name = reader.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                // The output context opens here, once its name is known. Reading the text also
                // consumes the closing tag.
                context = reader.readElementText();
                writer.writeStartElement(QStringLiteral("context"));
                writer.writeTextElement(QStringLiteral("name"), context);
            } else if (name == QLatin1String("message")) {
                // Cleared for each message, or one without a comment would take over the previous
                // one's.
                source.clear();
                comment.clear();
            } else if (name == QLatin1String("source")) {
                source = reader.readElementText();
            } else if (name == QLatin1String("comment")) {
                comment = reader.readElementText();
            }
        } else if (reader.isEndElement()) {
            const auto name = reader.name();
            if (name == QLatin1String("message")) {
                // Written only at the closing tag, when both source and comment have been read. A
                // source "Open" gets the translation "⟦Open⟧". The reader has resolved entities
                // such as &amp; and the writer escapes them again, so the source still matches.
                writer.writeStartElement(QStringLiteral("message"));
                writer.writeTextElement(QStringLiteral("source"), source);
                if (!comment.isEmpty()) writer.writeTextElement(QStringLiteral("comment"), comment);
                writer.writeTextElement(QStringLiteral("translation"),
                                        QStringLiteral(LORIKEET_PSEUDO_OPEN) + source +
                                            QStringLiteral(LORIKEET_PSEUDO_CLOSE));
                writer.writeEndElement();
                ++messages;
            } else if (name == QLatin1String("context")) {
                // Closes the most recently opened element, which is the context because each
                // message has closed its own.
                writer.writeEndElement();
            }
        }
    }
    writer.writeEndDocument();
    // Malformed XML also ends the loop, so the error is looked for only here. By then the output
    // has been written, and the exit status alone tells that it is incomplete.
    if (reader.hasError() || messages == 0) {
        std::fprintf(stderr, "pseudo_translation: %s: %s\n", argv[1],
                     reader.hasError() ? qPrintable(reader.errorString()) : "no message");
        return 1;
    }
    return 0;
}
