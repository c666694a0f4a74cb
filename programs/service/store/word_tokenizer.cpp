/*
 * Gives a SQLite connection an FTS5 tokenizer that cuts text into words with qzr::forEachWord()
 * and hands each word to the built-in unicode61 for folding. The tokens go back to FTS5 through a
 * callback that corrects their offsets. The SQL function has_terms() runs the same code, so that
 * its answer agrees with what the index would hold.
 */
#include "programs/service/store/word_tokenizer.h"

#include "platform/runtime/words.h"
#include "programs/service/failure.h"

#include <QObject>

#include <sqlite3.h>

#include <memory>

namespace service {
namespace {

using TokenCallback = int (*)(void* context, int flags, const char* token, int size, int start, int end);

/// Our words, each handed to unicode61, which folds it.
struct WordTokenizer
{
    fts5_tokenizer folding;
    Fts5Tokenizer* folder = nullptr;
};

/// Where a word lies in the whole text, for the tokens that unicode61 finds in it.
struct Shifted
{
    void* context;
    TokenCallback token;
    int shift;
};

// unicode61 counts bytes from the start of the word, but FTS5 wants offsets into the whole text:
// for a word that begins at byte 6, a token from 0 to 5 is reported as 6 to 11.
int shiftedToken(void* context, int flags, const char* token, int size, int start, int end)
{
    const auto* shifted = static_cast<Shifted*>(context);
    return shifted->token(shifted->context, flags, token, size, start + shifted->shift, end + shifted->shift);
}

// The context is the fts5_api that addWordTokenizer() passes along. The arguments go on to
// unicode61 unchanged.
int create(void* context, const char** arguments, int count, Fts5Tokenizer** made)
{
    auto* api = static_cast<fts5_api*>(context);
    void* foldingContext = nullptr;
    auto tokenizer = std::make_unique<WordTokenizer>();
    int result = api->xFindTokenizer(api, "unicode61", &foldingContext, &tokenizer->folding);
    if (result == SQLITE_OK)
        result = tokenizer->folding.xCreate(foldingContext, arguments, count, &tokenizer->folder);
    // The caller owns the tokenizer only on success; until then the unique_ptr frees it.
    if (result == SQLITE_OK)
        *made = reinterpret_cast<Fts5Tokenizer*>(tokenizer.release());
    return result;
}

void destroy(Fts5Tokenizer* made)
{
    const std::unique_ptr<WordTokenizer> tokenizer(reinterpret_cast<WordTokenizer*>(made));
    tokenizer->folding.xDelete(tokenizer->folder);
}

int tokenize(Fts5Tokenizer* made, void* context, int flags, const char* text, int size, TokenCallback token)
{
    auto* tokenizer = reinterpret_cast<WordTokenizer*>(made);
    Shifted shifted{context, token, 0};
    int result = SQLITE_OK;
    qzr::forEachWord(std::string_view(text, size_t(std::max(size, 0))), [&](qsizetype begin, qsizetype end) {
        // unicode61 may find several tokens in one word, or none; all of them take this shift.
        shifted.shift = int(begin);
        result = tokenizer->folding.xTokenize(tokenizer->folder, &shifted, flags, text + begin, int(end - begin),
                                              shiftedToken);
        // A caller that has what it wants, such as a snippet, ends the tokens so.
        return result == SQLITE_OK;
    });
    return result;
}

int noteTerm(void* context, int, const char*, int, int, int)
{
    *static_cast<bool*>(context) = true;
    // One is enough.
    return SQLITE_DONE;
}

/// has_terms(text): whether the tokenizer finds anything to index in the text.
void hasTerms(sqlite3_context* context, int, sqlite3_value** values)
{
    // The text is fetched before its size, since this call may convert the value to UTF-8, which
    // the size must then count. NULL gives no text and is answered with 0.
    const auto* text = static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(values[0])));
    bool found = false;
    if (text) {
        auto* tokenizer = static_cast<Fts5Tokenizer*>(sqlite3_user_data(context));
        tokenize(tokenizer, &found, FTS5_TOKENIZE_QUERY, text, sqlite3_value_bytes(values[0]), noteTerm);
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

void destroyTokenizer(void* tokenizer)
{
    destroy(static_cast<Fts5Tokenizer*>(tokenizer));
}

} // namespace

void addWordTokenizer(sqlite3* connection)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
        // FTS5 hands out its API by writing to the pointer bound here. Without FTS5 the statement
        // does not compile and the API stays null.
        sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    fts5_tokenizer methods{create, destroy, tokenize};
    Fts5Tokenizer* forTerms = nullptr;
    constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite owns the tokenizer of has_terms() once it is passed on: it calls destroyTokenizer()
    // when the connection closes, and also when this registration fails.
    if (!api || api->xCreateTokenizer(api, kWordTokenizer, api, &methods, nullptr) != SQLITE_OK
        || create(api, nullptr, 0, &forTerms) != SQLITE_OK
        || sqlite3_create_function_v2(connection, "has_terms", 1, kPure, forTerms, hasTerms, nullptr, nullptr,
                                      destroyTokenizer)
               != SQLITE_OK) {
        throw Failure{ErrorCode::Failed, QObject::tr("The list of files cannot be used: it cannot search words.")};
    }
}

} // namespace service
