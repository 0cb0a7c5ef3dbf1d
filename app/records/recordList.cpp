#include "records/recordList.h"

#include <QJsonDocument>
#include <QJsonParseError>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace RecordList {

namespace {

// Where an element of the array lies: from `begin` in one block to `end` (excluded) in the
// same or a later block.
struct Element
{
    qsizetype firstBlock = 0;
    qsizetype begin = 0;
    qsizetype lastBlock = 0;
    qsizetype end = 0;
};

[[nodiscard]] constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Finds the elements of the array and checks what lies between them. What lies inside them is
// left to the JSON reader, which reads each one.
class ArraySplitter
{
public:
    [[nodiscard]] std::optional<QList<Element>> split(const QByteArrayList &blocks)
    {
        for (qsizetype block = 0; block < blocks.size(); ++block) {
            const QByteArray &bytes = blocks.at(block);
            for (qsizetype at = 0; at < bytes.size(); ++at) {
                if (!step(bytes.at(at), block, at))
                    return std::nullopt;
            }
        }
        if (m_expect != Expect::Nothing)
            return std::nullopt;
        return std::move(m_elements);
    }

private:
    enum class Expect { ArrayStart, FirstElementOrEnd, Element, CommaOrEnd, Nothing };

    [[nodiscard]] bool step(char c, qsizetype block, qsizetype at)
    {
        if (m_depth > 0) {
            inElement(c, block, at);
            return true;
        }
        if (isBlank(c))
            return true;
        switch (m_expect) {
        case Expect::ArrayStart:
            m_expect = Expect::FirstElementOrEnd;
            return c == '[';
        case Expect::FirstElementOrEnd:
            if (c == ']') {
                m_expect = Expect::Nothing;
                return true;
            }
            [[fallthrough]];
        case Expect::Element:
            m_depth = 1;
            m_current = {block, at, 0, 0};
            return c == '{';
        case Expect::CommaOrEnd:
            m_expect = c == ',' ? Expect::Element : Expect::Nothing;
            return c == ',' || c == ']';
        case Expect::Nothing:
            break;
        }
        return false;
    }

    void inElement(char c, qsizetype block, qsizetype at)
    {
        if (m_inString) {
            if (m_escaped)
                m_escaped = false;
            else if (c == '\\')
                m_escaped = true;
            else if (c == '"')
                m_inString = false;
            return;
        }
        switch (c) {
        case '"':
            m_inString = true;
            break;
        case '{':
        case '[':
            ++m_depth;
            break;
        case '}':
        case ']':
            if (--m_depth == 0) {
                m_current.lastBlock = block;
                m_current.end = at + 1;
                m_elements.append(m_current);
                m_expect = Expect::CommaOrEnd;
            }
            break;
        default:
            break;
        }
    }

    Expect m_expect = Expect::ArrayStart;
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    Element m_current;
    QList<Element> m_elements;
};

// Gives the pages of freed memory back to the system. glibc keeps freed blocks for later use
// by the thread that allocated them, so an answer's bytes, read and freed here, would otherwise
// stay beside the records made of them.
void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

[[nodiscard]] QByteArray bytesOf(const QByteArrayList &blocks, const Element &element)
{
    const QByteArray &first = blocks.at(element.firstBlock);
    if (element.firstBlock == element.lastBlock)
        return QByteArray::fromRawData(first.constData() + element.begin,
                                       element.end - element.begin);
    QByteArray joined = first.sliced(element.begin);
    for (qsizetype block = element.firstBlock + 1; block < element.lastBlock; ++block)
        joined += blocks.at(block);
    return joined + blocks.at(element.lastBlock).first(element.end);
}

} // namespace

bool readObjects(QByteArrayList blocks, const std::function<void(qsizetype)> &expect,
                 const std::function<bool(const QJsonObject &)> &take)
{
    const std::optional<QList<Element>> elements = ArraySplitter().split(blocks);
    if (!elements)
        return false;
    expect(elements->size());
    qsizetype released = 0;
    for (const Element &element : *elements) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytesOf(blocks, element), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject() ||
            !take(document.object()))
            return false;
        if (released < element.lastBlock) {
            for (; released < element.lastBlock; ++released)
                blocks[released] = QByteArray();
            returnFreedMemory();
        }
    }
    return true;
}

} // namespace RecordList
