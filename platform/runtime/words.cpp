#include "platform/runtime/words.h"

#include <unicode/ubrk.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>

namespace qzr {
namespace {

struct BreakIteratorClose
{
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
struct TextClose
{
    void operator()(UText* text) const { utext_close(text); }
};

/// One for each thread, since making one reads the rules and costs far more than a text.
UBreakIterator* wordIterator()
{
    thread_local const std::unique_ptr<UBreakIterator, BreakIteratorClose> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* made = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
        return std::unique_ptr<UBreakIterator, BreakIteratorClose>(U_SUCCESS(status) ? made : nullptr);
    }();
    return iterator.get();
}

bool isFoundByAnyRun(UChar32 c)
{
    // Below the first of these scripts' characters, the Korean letters, lie those of Latin and the other alphabets.
    constexpr UChar32 kFirstCandidate = 0x1100;
    if (c < kFirstCandidate)
        return false;
    return uscript_hasScript(c, USCRIPT_HAN) || uscript_hasScript(c, USCRIPT_HIRAGANA)
           || uscript_hasScript(c, USCRIPT_KATAKANA) || uscript_hasScript(c, USCRIPT_HANGUL);
}

UChar32 next(const char* text, int32_t& at, int32_t end)
{
    UChar32 c;
    U8_NEXT(text, at, end, c);
    return c;
}

UChar32 next(const UChar* text, int32_t& at, int32_t end)
{
    UChar32 c;
    U16_NEXT(text, at, end, c);
    return c;
}

UText* openText(const char* text, int32_t size, UErrorCode& status)
{
    return utext_openUTF8(nullptr, text, size, &status);
}

UText* openText(const UChar* text, int32_t size, UErrorCode& status)
{
    return utext_openUChars(nullptr, text, size, &status);
}

/// The words of one of the iterator's words: each character that is found by any run, and the runs between them.
template <typename Unit>
bool split(const Unit* text, int32_t begin, int32_t end, const std::function<bool(qsizetype, qsizetype)>& word)
{
    int32_t run = begin;
    for (int32_t at = begin; at < end;) {
        const int32_t start = at;
        if (!isFoundByAnyRun(next(text, at, end)))
            continue;
        if ((run < start && !word(run, start)) || !word(start, at))
            return false;
        run = at;
    }
    return run == end || word(run, end);
}

template <typename Unit>
void forEach(const Unit* text, qsizetype size, const std::function<bool(qsizetype, qsizetype)>& word)
{
    UBreakIterator* iterator = wordIterator();
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UText, TextClose> opened(openText(text, int32_t(size), status));
    if (!iterator || U_FAILURE(status))
        return;
    ubrk_setUText(iterator, opened.get(), &status);
    if (U_FAILURE(status))
        return;
    for (int32_t begin = ubrk_first(iterator), end = ubrk_next(iterator); end != UBRK_DONE;
         begin = end, end = ubrk_next(iterator)) {
        // Blanks and punctuation have a status below that of the words.
        if (ubrk_getRuleStatus(iterator) >= UBRK_WORD_NONE_LIMIT && !split(text, begin, end, word))
            break;
    }
}

} // namespace

void forEachWord(std::string_view utf8, const std::function<bool(qsizetype, qsizetype)>& word)
{
    forEach(utf8.data(), qsizetype(utf8.size()), word);
}

QStringList wordsOf(QStringView text)
{
    QStringList words;
    forEach(reinterpret_cast<const UChar*>(text.utf16()), text.size(), [&](qsizetype begin, qsizetype end) {
        words << text.mid(begin, end - begin).toString();
        return true;
    });
    return words;
}

} // namespace qzr
