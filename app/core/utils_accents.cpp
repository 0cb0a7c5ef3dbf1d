#include "core/utils.h"

#include <QHash>

#include <array>
#include <string_view>

namespace Utils {

namespace {

struct DiacriticsRow
{
    const char16_t *base;
    const char16_t *letters;
};

// Each letter, circled, full-width, accented, hooked, stroked or otherwise marked Latin form,
// ligature or digraph with the plain letters it stands for. U+008C and U+009C are the
// Windows-1252 bytes of Œ and œ that reach us decoded as Latin-1.
// clang-format off
constexpr std::array<DiacriticsRow, 86> defaultDiacriticsRemovalap{{
    {u"A", u"AⒶＡÀÁÂẦẤẪẨÃĀĂẰẮẴẲȦǠÄǞẢÅǺǍȀȂẠẬẶḀĄȺⱯ"},
    {u"AA", u"Ꜳ"},
    {u"AE", u"ÆǼǢ"},
    {u"AO", u"Ꜵ"},
    {u"AU", u"Ꜷ"},
    {u"AV", u"ꜸꜺ"},
    {u"AY", u"Ꜽ"},
    {u"B", u"BⒷＢḂḄḆɃƂƁꞖ"},
    {u"C", u"CⒸＣĆĈĊČÇḈƇȻꜾꞒꟄ"},
    {u"D", u"DⒹＤḊĎḌḐḒḎĐƋƊƉꝹÐꟇ"},
    {u"DZ", u"ǱǄ"},
    {u"Dz", u"ǲǅ"},
    {u"E", u"EⒺＥÈÉÊỀẾỄỂẼĒḔḖĔĖËẺĚȄȆẸỆȨḜĘḘḚƐƎɆ"},
    {u"F", u"FⒻＦḞƑꝻꞘ"},
    {u"G", u"GⒼＧǴĜḠĞĠǦĢǤƓꞠꝽꝾ"},
    {u"H", u"HⒽＨĤḢḦȞḤḨḪĦⱧⱵꞍꞪ"},
    {u"I", u"IⒾＩÌÍÎĨĪĬİÏḮỈǏȈȊỊĮḬƗ"},
    {u"J", u"JⒿＪĴɈꞲ"},
    {u"K", u"KⓀＫḰǨḲĶḴƘⱩꝀꝂꝄꞢ"},
    {u"L", u"LⓁＬĿĹĽḶḸĻḼḺŁȽⱢⱠꝈꝆꞀꞭ"},
    {u"LJ", u"Ǉ"},
    {u"Lj", u"ǈ"},
    {u"M", u"MⓂＭḾṀṂⱮƜ"},
    {u"N", u"NⓃＮǸŃÑṄŇṆŅṊṈȠƝꞐꞤ"},
    {u"NJ", u"Ǌ"},
    {u"Nj", u"ǋ"},
    {u"O", u"OⓄＯÒÓÔỒỐỖỔÕṌȬṎŌṐṒŎȮȰÖȪỎŐǑȌȎƠỜỚỠỞỢỌỘǪǬØǾƆƟꝊꝌ"},
    {u"OI", u"Ƣ"},
    {u"OO", u"Ꝏ"},
    {u"OU", u"Ȣ"},
    {u"OE", u"\u008CŒ"},
    {u"oe", u"\u009Cœ"},
    {u"P", u"PⓅＰṔṖƤⱣꝐꝒꝔ"},
    {u"Q", u"QⓆＱꝖꝘɊ"},
    {u"R", u"RⓇＲŔṘŘȐȒṚṜŖṞɌⱤꝚꞦꞂ"},
    {u"S", u"SⓈＳẞŚṤŜṠŠṦṢṨȘŞⱾꞨꞄꟅꟉ"},
    {u"T", u"TⓉＴṪŤṬȚŢṰṮŦƬƮȾꞆ"},
    {u"TZ", u"Ꜩ"},
    {u"U", u"UⓊＵÙÚÛŨṸŪṺŬÜǛǗǕǙỦŮŰǓȔȖƯỪỨỮỬỰỤṲŲṶṴɄꞸ"},
    {u"V", u"VⓋＶṼṾƲꝞɅ"},
    {u"VY", u"Ꝡ"},
    {u"W", u"WⓌＷẀẂŴẆẄẈⱲ"},
    {u"X", u"XⓍＸẊẌ"},
    {u"Y", u"YⓎＹỲÝŶỸȲẎŸỶỴƳɎỾ"},
    {u"Z", u"ZⓏＺŹẐŻŽẒẔƵȤⱿⱫꝢꟆ"},
    {u"a", u"aⓐａẚàáâầấẫẩãāăằắẵẳȧǡäǟảåǻǎȁȃạậặḁąⱥɐᶏ"},
    {u"aa", u"ꜳ"},
    {u"ae", u"æǽǣ"},
    {u"ao", u"ꜵ"},
    {u"au", u"ꜷ"},
    {u"av", u"ꜹꜻ"},
    {u"ay", u"ꜽ"},
    {u"b", u"bⓑｂḃḅḇƀƃɓᵬᶀꞗ"},
    {u"c", u"cⓒｃćĉċčçḉƈȼꜿↄɕꞓꞔ"},
    {u"d", u"dⓓｄḋďḍḑḓḏđƌɖɗꝺðȡᵭᶁᶑꟈ"},
    {u"dz", u"ǳǆ"},
    {u"e", u"eⓔｅèéêềếễểẽēḕḗĕėëẻěȅȇẹệȩḝęḙḛɇɛǝᶒⱸꬴ"},
    {u"f", u"fⓕｆḟƒꝼᵮᶂꞙ"},
    {u"g", u"gⓖｇǵĝḡğġǧģǥɠꞡᵹꝿᶃ"},
    {u"h", u"hⓗｈĥḣḧȟḥḩḫẖħⱨⱶɥɦꞕ"},
    {u"hv", u"ƕ"},
    {u"i", u"iⓘｉìíîĩīĭïḯỉǐȉȋịįḭɨıᶖ"},
    {u"j", u"jⓙｊĵǰɉȷʝ"},
    {u"k", u"kⓚｋḱǩḳķḵƙⱪꝁꝃꝅꞣᶄ"},
    {u"l", u"lⓛｌŀĺľḷḹļḽḻłƚɫⱡꝉꞁꝇȴɬɭᶅꞎꬷꬸꬹ"},
    {u"lj", u"ǉ"},
    {u"m", u"mⓜｍḿṁṃɱɯᵯᶆꬺ"},
    {u"n", u"nⓝｎǹńñṅňṇņṋṉƞɲŉꞑꞥȵɳᵰᶇꬻ"},
    {u"nj", u"ǌ"},
    {u"o", u"oⓞｏòóôồốỗổõṍȭṏōṑṓŏȯȱöȫỏőǒȍȏơờớỡởợọộǫǭøǿɔꝋꝍɵⱺ"},
    {u"oi", u"ƣ"},
    {u"ou", u"ȣ"},
    {u"oo", u"ꝏ"},
    {u"p", u"pⓟｐṕṗƥᵽꝑꝓꝕᵱᶈ"},
    {u"q", u"qⓠｑɋꝗꝙʠ"},
    {u"r", u"rⓡｒŕṙřȑȓṛṝŗṟɍɽꝛꞧꞃɼɾᵲᵳᶉꭉ"},
    {u"s", u"sⓢｓßśṥŝṡšṧṣṩșşȿꞩꞅſẛʂᵴᶊꟊ"},
    {u"t", u"tⓣｔṫẗťṭțţṱṯŧƭʈⱦꞇƫȶᵵ"},
    {u"tz", u"ꜩ"},
    {u"u", u"uⓤｕùúûũṹūṻŭüǜǘǖǚủůűǔȕȗưừứữửựụṳųṷṵʉᶙꞹꭎꭒ"},
    {u"v", u"vⓥｖṽṿʋꝟʌᶌⱱⱴ"},
    {u"vy", u"ꝡ"},
    {u"w", u"wⓦｗẁẃŵẇẅẘẉⱳ"},
    {u"x", u"xⓧｘẋẍᶍꭖꭗꭘꭙ"},
    {u"y", u"yⓨｙỳýŷỹȳẏÿỷẙỵƴɏỿꭚ"},
    {u"z", u"zⓩｚźẑżžẓẕƶȥɀⱬꝣʐʑᵶᶎ"},
}};
// clang-format on

// Filled on first use and kept for the life of the application.
const QHash<char16_t, QString> &diacriticsMap()
{
    static const QHash<char16_t, QString> map = [] {
        QHash<char16_t, QString> folded;
        for (const DiacriticsRow &row : defaultDiacriticsRemovalap) {
            const QString base = QString::fromUtf16(row.base);
            for (const char16_t letter : std::u16string_view(row.letters))
                folded.insert(letter, base);
        }
        return folded;
    }();
    return map;
}

} // namespace

QString removeAccent(const QString &text)
{
    const QHash<char16_t, QString> &map = diacriticsMap();
    QString folded;
    folded.reserve(text.size());
    for (const QChar unit : text) {
        const auto found = unit.unicode() > u'~' ? map.constFind(unit.unicode()) : map.cend();
        if (found != map.cend())
            folded += *found;
        else
            folded += unit;
    }
    return folded;
}

} // namespace Utils
