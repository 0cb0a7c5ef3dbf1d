#pragma once

#include <QList>
#include <QString>

struct CaseHoraire;
struct ClientInfo;

// The two extractions' CSV texts: ";" between values, a line feed after each line (the revenue
// file's totals line ends the file without one). Values are written as received, save one that
// holds ";", a double quote or a line break: it is quoted, its quotes doubled, so that a note or
// an address cannot shift a spreadsheet's columns. A text that a spreadsheet would run as a
// formula (one that begins with "=", "+", "-", "@", a tab or a carriage return and is not a
// number) is quoted with an apostrophe before it, so that it shows as typed. A missing text
// gives an empty value; a price or rate that is not a decimal number counts as zero.
namespace ExportCsv {

[[nodiscard]] QString revenueText(const QList<CaseHoraire> &entries);
[[nodiscard]] QString clientText(const QList<ClientInfo> &clients);

} // namespace ExportCsv
