/*
 * Keeps file names in memory and finds those that hold the words of a text. build() walks the
 * roots; store() and addFile() give each file the next number, by which the tables of names,
 * sizes, times and folders are indexed. Every three letters in a row of a folded name form a
 * piece, with a list of the numbers that hold it, and search() narrows its candidates by these
 * lists before it compares names. refresh() and forget() only mark old numbers dead in m_live,
 * until compactIfSparse() numbers the files anew.
 */
#include "platform/localsearch/name_index.h"

#include "platform/runtime/name_match.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <numeric>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Letters of Unicode take 21 bits: three of them make a piece. No name holds the letter 0, which stands for none.
constexpr int kLetterBits = 21;
constexpr quint64 kTwoLetters = (quint64(1) << (2 * kLetterBits)) - 1;
/// So many dead numbers at least, and half as many as live ones, before the files are numbered anew.
constexpr qsizetype kLeastDeadToCompact = 65536;

// lstat() does not follow links, so a root that is itself a symbolic link fails the directory
// check in build() and is skipped.
std::optional<struct stat> statOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// An empty name gives the folder with its closing slash, the prefix that deviceOf(), forget() and
// refresh() test with. The slash keeps "/a/bc" from counting as below "/a/b".
QString childPath(const QString& folder, const QString& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString decodedName(std::string_view bytes)
{
    return QFile::decodeName(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
}

/// The letters of a name as the search compares them, after the name is read as the index reads every name.
void foldedLetters(std::string_view bytes, std::vector<char32_t>& letters)
{
    letters.clear();
    if (std::ranges::all_of(bytes, [](char c) { return uchar(c) < 0x80; })) {
        for (const char c : bytes)
            letters.push_back(qzr::NameMatch::folded(char32_t(c)));
        return;
    }
    qzr::NameMatch::appendFoldedLetters(decodedName(bytes), letters);
}

// The first letter takes the highest bits and is not 0 in a piece that is stored, so the hash
// table can use 0 to mark an empty slot.
quint64 pieceOf(char32_t a, char32_t b, char32_t c)
{
    return (quint64(a) << (2 * kLetterBits)) | (quint64(b) << kLetterBits) | c;
}

// Takes the top bits of the product: a capacity of 1024 has 10 trailing zero bits, and the shift
// by 54 leaves a slot from 0 to 1023. The capacity must be a power of two above 1; the probing
// loops rely on that too, as they wrap round with a mask.
size_t slotOf(quint64 piece, size_t capacity)
{
    return size_t((piece * 0x9e3779b97f4a7c15ULL) >> (64 - std::countr_zero(capacity)));
}

void setBit(std::vector<quint64>& bits, quint32 number)
{
    bits[number / 64] |= quint64(1) << (number % 64);
}

/// Sets the bit of each number that \a steps hold.
template <typename Steps>
void addNumbers(const Steps& steps, std::vector<quint64>& bits)
{
    // A step is the distance from the number before, stored in groups of seven bits, lowest first,
    // with the high bit set while more bytes follow. The bytes 06 C8 01 hold the steps 6 and 72 +
    // 128 = 200, so next becomes 6, then 206, and the numbers are 5 and 205.
    quint32 next = 0;
    quint32 step = 0;
    int shift = 0;
    for (const quint8 byte : steps) {
        step |= quint32(byte & 0x7f) << shift;
        shift += 7;
        if (byte & 0x80)
            continue;
        next += step;
        setBit(bits, next - 1);
        step = 0;
        shift = 0;
    }
}

void intersect(std::vector<quint64>& bits, const std::vector<quint64>& with)
{
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] &= with[i];
}

} // namespace

// walk() and forget() call both functions without a check, so they must be set before the first
// build().
void NameIndex::setWatch(Watch watch, Unwatch unwatch)
{
    m_watch = std::move(watch);
    m_unwatch = std::move(unwatch);
}

void NameIndex::clear()
{
    Watch watch = std::move(m_watch);
    Unwatch unwatch = std::move(m_unwatch);
    *this = NameIndex();
    setWatch(std::move(watch), std::move(unwatch));
}

bool NameIndex::build(const QStringList& roots, const std::atomic<bool>& stop)
{
    clear();
    for (const QString& root : roots) {
        const auto info = statOf(root);
        if (!info || !S_ISDIR(info->st_mode) || ::access(QFile::encodeName(root).constData(), R_OK | X_OK) != 0)
            continue;
        m_roots.insert(root, info->st_dev);
        walk(root, info->st_dev, stop);
    }
    squeeze();
    return !m_roots.isEmpty();
}

void NameIndex::walk(const QString& top, quint64 device, const std::atomic<bool>& stop)
{
    QStringList pending{top};
    while (!pending.isEmpty() && !stop) {
        const QString folder = pending.takeLast();
        // Watched before it is read: what is made in it from now on comes as a notice, whether the reading saw it
        // or not.
        m_watch(folder);
        Listing listing;
        if (!readFolder(folder, device, listing)) {
            m_unwatch(folder);
            continue;
        }
        store(folder, listing);
        pending << listing.subfolders;
    }
}

bool NameIndex::readFolder(const QString& folder, quint64 device, Listing& listing) const
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // From here on the descriptor belongs to dir, and closedir() closes it; it must be closed by
    // hand only when fdopendir() fails.
    DIR* dir = ::fdopendir(descriptor);
    if (!dir) {
        ::close(descriptor);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Leaves out hidden entries and with them "." and "..", which would send the walk round in
        // circles.
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type == DT_LNK)
            continue;
        struct stat info;
        if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode)) {
            listing.names += entry->d_name;
            listing.ends.push_back(quint32(listing.names.size()));
            listing.sizes.push_back(info.st_size);
            listing.modified.push_back(info.st_mtim.tv_sec);
        } else if (S_ISDIR(info.st_mode) && info.st_dev == device) {
            // A folder on another device is a mount point and is not entered, so the walk stays on
            // the root's file system.
            listing.subfolders << childPath(folder, QFile::decodeName(entry->d_name));
        }
    }
    ::closedir(dir);
    return true;
}

void NameIndex::store(const QString& folder, const Listing& listing)
{
    quint32 slot = 0;
    if (const auto known = m_slots.constFind(folder); known != m_slots.cend()) {
        slot = known.value();
        // A folder read again keeps its slot, but its files get new numbers and the old ones turn
        // dead.
        drop(slot);
    } else if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = quint32(m_paths.size());
        m_paths.emplace_back();
        m_runs.emplace_back();
    }
    m_slots.insert(folder, slot);
    m_paths[slot] = folder;
    // Set before the files are added, while the size of the table is still the first new number.
    // The files of a folder are numbered in a row, which drop() and compactIfSparse() rely on.
    m_runs[slot] = {quint32(m_sizes.size()), quint32(listing.ends.size())};
    quint32 start = 0;
    for (size_t i = 0; i < listing.ends.size(); ++i) {
        addFile(slot, std::string_view(listing.names.constData() + start, listing.ends[i] - start), listing.sizes[i],
                listing.modified[i]);
        start = listing.ends[i];
    }
}

void NameIndex::addFile(quint32 slot, std::string_view name, qint64 size, qint64 modified)
{
    const auto number = quint32(m_sizes.size());
    m_names.append(name.data(), qsizetype(name.size()));
    m_nameEnds.push_back(quint32(m_names.size()));
    m_sizes.push_back(size);
    m_modified.push_back(modified);
    m_folderOf.push_back(slot);
    if (number % 64 == 0)
        m_live.push_back(0);
    setBit(m_live, number);

    // Reused between calls: most names are read on one thread in one walk.
    thread_local std::vector<char32_t> letters;
    foldedLetters(name, letters);
    const auto add = [&](quint64 piece) {
        // The reference holds only until the next call of postingsOf(), which may move the
        // postings.
        Postings& postings = postingsOf(piece);
        if (postings.end == number + 1)
            return; // The same piece again in the same name.
        // Writes what addNumbers() reads. The end is one past the last number stored, or 0 for
        // none: with an end of 6, the number 205 gives the step 206 - 6 = 200, written as C8 01.
        for (quint32 step = number + 1 - postings.end; step != 0; step >>= 7)
            postings.steps.push_back(quint8((step & 0x7f) | (step >= 0x80 ? 0x80 : 0)));
        postings.end = number + 1;
    };
    // A name as short as a piece or shorter is a piece itself.
    if (letters.size() < 3) {
        // Missing letters are 0: the name "ab" becomes the piece a, b, 0, which mayHold() finds
        // among those that begin with "ab".
        if (!letters.empty())
            add(pieceOf(letters[0], letters.size() > 1 ? letters[1] : 0, 0));
        return;
    }
    for (size_t i = 0; i + 2 < letters.size(); ++i)
        add(pieceOf(letters[i], letters[i + 1], letters[i + 2]));
}

void NameIndex::drop(quint32 slot)
{
    // The run is emptied as well, so that dropping a slot twice counts its files as dead only
    // once.
    const Run run = std::exchange(m_runs[slot], {});
    for (quint32 number = run.first; number < run.first + run.count; ++number)
        m_live[number / 64] &= ~(quint64(1) << (number % 64));
    m_dead += run.count;
}

NameIndex::Postings& NameIndex::postingsOf(quint64 piece)
{
    // At most half the slots are filled, so probing always meets an empty one and ends. With 512
    // pieces in 1024 slots, the next call doubles the table. Only the slots are laid out anew; the
    // positions in m_postings stay as they are.
    if (m_pieces.empty() || (m_postings.size() + 1) * 2 > m_pieces.size()) {
        std::vector<quint64> pieces(std::max<size_t>(1024, m_pieces.size() * 2), 0);
        std::vector<quint32> postingsOf(pieces.size(), 0);
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            if (!m_pieces[i])
                continue;
            size_t at = slotOf(m_pieces[i], pieces.size());
            while (pieces[at])
                at = (at + 1) & (pieces.size() - 1);
            pieces[at] = m_pieces[i];
            postingsOf[at] = m_postingsOf[i];
        }
        m_pieces = std::move(pieces);
        m_postingsOf = std::move(postingsOf);
    }
    size_t at = slotOf(piece, m_pieces.size());
    while (m_pieces[at] && m_pieces[at] != piece)
        at = (at + 1) & (m_pieces.size() - 1);
    if (!m_pieces[at]) {
        m_pieces[at] = piece;
        m_postingsOf[at] = quint32(m_postings.size());
        m_postings.emplace_back();
    }
    return m_postings[m_postingsOf[at]];
}

const NameIndex::Postings* NameIndex::findPostings(quint64 piece) const
{
    if (m_pieces.empty())
        return nullptr;
    for (size_t at = slotOf(piece, m_pieces.size()); m_pieces[at]; at = (at + 1) & (m_pieces.size() - 1)) {
        if (m_pieces[at] == piece)
            return &m_postings[m_postingsOf[at]];
    }
    return nullptr;
}

// The result may hold too much, and the caller has to check it. "abcxbcd" has both pieces of
// "abcd" without holding that word, and the lists still name dead files; search() masks these with
// m_live and then compares the names themselves.
std::vector<quint64> NameIndex::mayHold(const std::vector<char32_t>& letters) const
{
    if (letters.size() < 2)
        return m_live;
    std::vector<quint64> bits(m_live.size(), 0);
    if (letters.size() == 2) {
        // The pieces that begin or end with both letters, and a name of them alone.
        const quint64 both = pieceOf(0, letters[0], letters[1]);
        // Two letters are no key of the table, so every piece is looked at. The shift leaves its
        // first two letters and the mask its last two: "abc" is found for "ab" and for "bc".
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            const quint64 piece = m_pieces[i];
            if (piece && ((piece >> kLetterBits) == both || (piece & kTwoLetters) == both))
                addNumbers(m_postings[m_postingsOf[i]].steps, bits);
        }
        return bits;
    }
    for (size_t i = 0; i + 2 < letters.size(); ++i) {
        const Postings* postings = findPostings(pieceOf(letters[i], letters[i + 1], letters[i + 2]));
        if (!postings)
            return std::vector<quint64>(m_live.size(), 0);
        if (i == 0) {
            addNumbers(postings->steps, bits);
            continue;
        }
        std::vector<quint64> more(m_live.size(), 0);
        addNumbers(postings->steps, more);
        intersect(bits, more);
    }
    return bits;
}

std::string_view NameIndex::nameOf(quint32 file) const
{
    const quint32 start = file == 0 ? 0 : m_nameEnds[file - 1];
    return {m_names.constData() + start, m_nameEnds[file] - start};
}

void NameIndex::compactIfSparse()
{
    // Both conditions must be met: with fileCount() at 200000 it takes 100000 dead numbers, and at
    // 50000 the floor of 65536 decides.
    if (m_dead < kLeastDeadToCompact || m_dead * 2 < fileCount())
        return;
    // Slots keep their numbers, so m_slots, m_paths and m_freeSlots move over unchanged. Files are
    // added again from the runs, which cover live ones only, and the dead stay behind in the old
    // index.
    NameIndex old = std::exchange(*this, NameIndex{});
    m_watch = std::move(old.m_watch);
    m_unwatch = std::move(old.m_unwatch);
    m_roots = std::move(old.m_roots);
    m_slots = std::move(old.m_slots);
    m_paths = std::move(old.m_paths);
    m_freeSlots = std::move(old.m_freeSlots);
    m_runs.resize(old.m_runs.size());
    for (quint32 slot = 0; slot < old.m_runs.size(); ++slot) {
        const Run run = old.m_runs[slot];
        m_runs[slot] = {quint32(m_sizes.size()), run.count};
        for (quint32 number = run.first; number < run.first + run.count; ++number)
            addFile(slot, old.nameOf(number), old.m_sizes[number], old.m_modified[number]);
    }
    squeeze();
}

void NameIndex::squeeze()
{
    m_names.squeeze();
    for (auto* table : {&m_nameEnds, &m_folderOf})
        table->shrink_to_fit();
    for (auto* table : {&m_sizes, &m_modified})
        table->shrink_to_fit();
    m_live.shrink_to_fit();
    for (Postings& postings : m_postings)
        postings.steps.shrink_to_fit();
    m_postings.shrink_to_fit();
#ifdef __GLIBC__
    // What the tables left behind as they grew goes back to the system, rather than staying with the process.
    malloc_trim(0);
#endif
}

quint64 NameIndex::deviceOf(const QString& folder) const
{
    for (auto root = m_roots.cbegin(); root != m_roots.cend(); ++root) {
        if (folder == root.key() || folder.startsWith(childPath(root.key(), {})))
            return root.value();
    }
    return 0;
}

void NameIndex::forget(const QString& folder)
{
    const QString below = childPath(folder, {});
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        if (it.key() != folder && !it.key().startsWith(below)) {
            ++it;
            continue;
        }
        // store() reuses a freed slot without dropping it, so its files must be dead before it is
        // freed.
        drop(it.value());
        m_paths[it.value()].clear();
        m_freeSlots.push_back(it.value());
        it = m_slots.erase(it);
    }
    m_unwatch(folder);
    compactIfSparse();
}

void NameIndex::refresh(const QString& folder, const std::atomic<bool>& stop)
{
    const quint64 device = deviceOf(folder);
    if (!device && !m_roots.contains(folder))
        return;
    Listing listing;
    if (!readFolder(folder, device, listing)) {
        forget(folder);
        return;
    }
    store(folder, listing);
    // Folders that went away take what was below them along.
    const QString below = childPath(folder, {});
    // A copy of the keys, because forget() erases from m_slots during the loop.
    const QStringList known = m_slots.keys();
    for (const QString& other : known) {
        if (!other.startsWith(below))
            continue;
        // With the folder "/r/a", the known "/r/a/b/c" gives the child "/r/a/b"; if the listing
        // lacks that child, the whole branch is forgotten.
        const QString child = below + other.mid(below.size()).section('/', 0, 0);
        if (!listing.subfolders.contains(child))
            forget(child);
    }
    for (const QString& subfolder : std::as_const(listing.subfolders)) {
        if (!m_slots.contains(subfolder))
            walk(subfolder, device, stop);
    }
    compactIfSparse();
}

QList<KSearchResultInfo> NameIndex::search(const QString& text, int order, int limit) const
{
    const qzr::NameMatch match(text);
    if (match.isEmpty() || limit <= 0)
        return {};
    // Only the names that hold the pieces of every word are read.
    std::vector<quint64> candidates = m_live;
    std::vector<char32_t> letters;
    for (const QString& word : match.words()) {
        letters.clear();
        qzr::NameMatch::appendFoldedLetters(word, letters);
        if (letters.size() >= 2)
            intersect(candidates, mayHold(letters));
    }
    // A name of ASCII letters folds to ASCII: a word that folds to other letters is in none of them.
    const bool asciiCanMatch = std::ranges::all_of(match.foldedWords(), [](const std::string& word) {
        return std::ranges::all_of(word, [](char c) { return uchar(c) < 0x80; });
    });

    struct Hit
    {
        quint32 file;
        QString name;
        QString path;
    };
    std::vector<Hit> hits;
    std::string folded;
    for (size_t block = 0; block < candidates.size(); ++block) {
        // Each round clears the lowest set bit, so the loop runs once per candidate. Bit 5 of
        // block 2 is file 2 * 64 + 5 = 133.
        for (quint64 bits = candidates[block]; bits != 0; bits &= bits - 1) {
            const auto file = quint32(block * 64 + std::countr_zero(bits));
            const std::string_view bytes = nameOf(file);
            if (qzr::NameMatch::foldAscii(bytes, folded)) {
                if (asciiCanMatch && match.holdsAll(folded))
                    hits.push_back({file, QString::fromLatin1(bytes.data(), qsizetype(bytes.size())), {}});
                continue;
            }
            QString name = decodedName(bytes);
            qzr::NameMatch::fold(name, folded);
            if (match.holdsAll(folded))
                hits.push_back({file, std::move(name), {}});
        }
    }

    for (Hit& hit : hits)
        hit.path = childPath(m_paths[m_folderOf[hit.file]], hit.name);
    // The hits stay where they are: only their numbers move as they are sorted.
    std::vector<quint32> sorted(hits.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    const auto byPath = [&](quint32 a, quint32 b) { return hits[a].path < hits[b].path; };
    const auto newestFirst = [&](quint32 a, quint32 b) {
        const qint64 timeA = m_modified[hits[a].file];
        const qint64 timeB = m_modified[hits[b].file];
        // Equal times are settled by path, so neither the order nor the choice of hits within the
        // limit depends on how the files are numbered.
        return timeA != timeB ? timeA > timeB : byPath(a, b);
    };
    // Only the hits up to the limit are put in order; those after it stay unsorted and are not
    // returned.
    const auto keep = sorted.begin() + std::min<qsizetype>(limit, qsizetype(sorted.size()));
    if (order == kNewestFirst)
        std::partial_sort(sorted.begin(), keep, sorted.end(), newestFirst);
    else
        std::partial_sort(sorted.begin(), keep, sorted.end(), byPath);
    QList<KSearchResultInfo> found;
    found.reserve(keep - sorted.begin());
    for (auto at = sorted.begin(); at != keep; ++at) {
        const Hit& hit = hits[*at];
        found.append({hit.name, hit.path, m_sizes[hit.file], KSearchResultInfo::fileTimeOf(m_modified[hit.file])});
    }
    return found;
}
