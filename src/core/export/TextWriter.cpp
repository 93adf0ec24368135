/*
 * Turns a guide into plain text in a fixed call order: BeginGuide opens the output and writes the
 * index, WriteEntry appends one entry per call, and EndGuide finishes it. Captions and credits
 * pass through a character table built without escaping, while entry bodies come from EntryText,
 * which EntryDocument uses as well, so both give the same lines.
 */
#include "export/TextWriter.h"

#include "export/EntryText.h"
#include "guide/GuideFile.h"

namespace lorikeet {

TextWriter::TextWriter(const ExportStyle& style, std::string_view fileStem)
    : style_(style), fileName_(std::string(fileStem) + ".txt"), plain_(style.Page, Escaping::None) {}

void TextWriter::AppendIndex(std::string& out, const GuideFile& guide) const {
    plain_.Append(out, guide.Title.text());
    out += '\n';
    for (int c = 1; c <= GuideFile::CreditCount; ++c) {
        const std::string_view line = guide.Credit(c).text();
        if (line.empty()) continue;
        plain_.Append(out, line);
        out += '\n';
    }
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        out += '\n';
        plain_.Append(out, menu.Slot(0).Caption.text());
        out += '\n';
        // Items count from 1 because slot 0 holds the menu's own caption; gaps between items leave
        // no line.
        for (int j = 1; j <= GuideMenu::MaxItems; ++j) {
            if (!menu.HasItem(j)) continue;
            out += "  ";
            plain_.Append(out, menu.Slot(j).Caption.text());
            out += "  -> " + std::to_string(menu.Slot(j).Offset) + '\n';
        }
    }
}

void TextWriter::AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset) const {
    // The offset only feeds this header; EntryText is given no offset, so the guide must already
    // hold the matching entry in its buffer.
    out += "\f\n--- Entry at offset " + std::to_string(offset) + " ---\n";
    out += EntryText(guide, style_);
}


bool TextWriter::BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries&,
                            std::span<const EntryName>) const {
    if (!out.Begin(fileName_)) return false;
    AppendIndex(out.Text(), guide);
    return true;
}

bool TextWriter::WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                            const GuideEntries&) const {
    AppendEntry(out.Text(), guide, offset);
    return out.FlushIfFull();
}

std::string TextWriter::EntryDocument(const GuideFile& guide, std::int32_t) const { return EntryText(guide, style_); }
}  // namespace lorikeet
