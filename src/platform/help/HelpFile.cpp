#include "platform/help/HelpFile.h"

#include "platform/text/CodePage932.h"
#include "platform/text/RegularFile.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <mspack.h>

namespace platform {

namespace {

// No page, picture or table of a help file comes near this; a damaged length may claim anything.
constexpr qint64 kMaxObject = 64 * 1024 * 1024;

// The names libmspack passes back to the system below: the help file, and the object being
// extracted.
constexpr const char* kArchiveName = "archive";
constexpr const char* kObjectName = "object";

quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// libmspack reaches files only through this: it reads the help file through the descriptor that
// HelpFile opened, writes the objects it extracts into memory, and its messages go nowhere.
struct System : mspack_system {
    RegularFile* file = nullptr;
    QByteArray* object = nullptr;  // the object being extracted
};

struct Stream : mspack_file {
    System* system;
    bool output;
    qint64 position = 0;
};

Stream* stream(mspack_file* file)
{
    return static_cast<Stream*>(file);
}

mspack_file* openStream(mspack_system* self, const char* name, int mode)
{
    auto* system = static_cast<System*>(self);
    if (mode == MSPACK_SYS_OPEN_READ && qstrcmp(name, kArchiveName) == 0)
        return new Stream {{}, system, false};
    if (mode == MSPACK_SYS_OPEN_WRITE && qstrcmp(name, kObjectName) == 0 && system->object)
        return new Stream {{}, system, true};
    return nullptr;
}

void closeStream(mspack_file* file)
{
    delete stream(file);
}

int readStream(mspack_file* file, void* buffer, int bytes)
{
    Stream* in = stream(file);
    if (in->output || bytes < 0)
        return -1;
    const qint64 got = in->system->file->readAt(in->position, static_cast<char*>(buffer), bytes);
    if (got > 0)
        in->position += got;
    return int(got);
}

int writeStream(mspack_file* file, void* buffer, int bytes)
{
    Stream* out = stream(file);
    QByteArray* object = out->system->object;
    if (!out->output || bytes < 0 || bytes > kMaxObject - object->size())
        return -1;
    object->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

int seekStream(mspack_file* file, off_t offset, int mode)
{
    Stream* in = stream(file);
    const qint64 size = in->system->file->size();
    const qint64 base = mode == MSPACK_SYS_SEEK_START ? 0 : mode == MSPACK_SYS_SEEK_CUR ? in->position : size;
    // Within the file only; the sum is formed only when it cannot overflow.
    if (in->output || offset < -base || offset > size - base)
        return -1;
    in->position = base + offset;
    return 0;
}

off_t tellStream(mspack_file* file)
{
    return off_t(stream(file)->position);
}

void quiet(mspack_file*, const char*, ...)
{ }

void* allocate(mspack_system*, size_t bytes)
{
    return std::malloc(bytes);
}

void release(void* memory)
{
    std::free(memory);
}

void copy(void* from, void* to, size_t bytes)
{
    std::memmove(to, from, bytes);
}

QByteArray cString(const QByteArray& data)
{
    const qsizetype end = data.indexOf('\0');
    return end < 0 ? data : data.first(end);
}

QString unescape(const QString& value)
{
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos|nbsp);"));
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(value); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(value).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        if (name.startsWith(u'#')) {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = QStringView(name).mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            const char32_t c = code == 0 || code > 0x10FFFF ? U'\uFFFD' : char32_t(code);
            out += QString::fromUcs4(&c, 1);
        } else {
            static const QHash<QString, QChar> named = {
                    {QStringLiteral("amp"), u'&'},  {QStringLiteral("lt"), u'<'},    {QStringLiteral("gt"), u'>'},
                    {QStringLiteral("quot"), u'"'}, {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), QChar(0xA0)}};
            out += named.value(name);
        }
    }
    out += QStringView(value).mid(last);
    return out;
}

QHash<QString, QString> attributes(const QString& text)
{
    static const QRegularExpression attribute(
            QStringLiteral(R"re(([A-Za-z_:][-\w:.]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QHash<QString, QString> found;
    for (auto it = attribute.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(2);
        if (m.capturedStart(3) >= 0)
            value = m.captured(3);
        else if (m.capturedStart(4) >= 0)
            value = m.captured(4);
        found.insert(m.captured(1).toLower(), unescape(value));
    }
    return found;
}

struct SitemapItem {
    int level;
    QString name;
    QUrl target;
};

// Nests the items by their levels: an item deeper than the one before it is that one's child.
QList<HelpFile::Topic> nest(const QList<SitemapItem>& items)
{
    struct Branch {
        int level;
        QList<HelpFile::Topic> topics;
    };
    // From the top level down to the branch that the next item may join.
    QList<Branch> open {{0, {}}};
    const auto closeBranch = [&open] {
        QList<HelpFile::Topic> topics = std::move(open.last().topics);
        open.removeLast();
        open.last().topics.last().children += std::move(topics);
    };
    for (const SitemapItem& item : items) {
        while (item.level < open.last().level)
            closeBranch();
        if (item.level > open.last().level && !open.last().topics.isEmpty())
            open.append(Branch {item.level, {}});
        open.last().topics.append({item.name, item.target, {}});
    }
    while (open.size() > 1)
        closeBranch();
    return std::move(open.first().topics);
}

// The contents file: <OBJECT type="text/sitemap"> entries with Name and Local parameters,
// nested by <UL> lists. Local is relative to the contents file. Nothing when the lists nest
// deeper than kMaxContentsDepth.
std::optional<QList<HelpFile::Topic>> parseSitemap(const QString& text, const QUrl& base)
{
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*(ul|object|param)\b([^>]*)>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<SitemapItem> items;
    int depth = 0;
    bool inSitemap = false;
    SitemapItem current {};
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("ul")) {
            depth = closing ? qMax(0, depth - 1) : depth + 1;
            // Topics nest no deeper than their lists, so the limit holds for them too.
            if (depth > HelpFile::kMaxContentsDepth)
                return std::nullopt;
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inSitemap = attributes(m.captured(3))
                                    .value(QStringLiteral("type"))
                                    .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive)
                        == 0;
                current = {qMax(0, depth - 1), {}, {}};
            } else if (inSitemap) {
                inSitemap = false;
                if (!current.name.isEmpty())
                    items.append(current);
            }
        } else if (inSitemap) {
            const QHash<QString, QString> param = attributes(m.captured(3));
            const QString key = param.value(QStringLiteral("name")).toLower();
            const QString value = param.value(QStringLiteral("value"));
            if (key == QLatin1String("name") && current.name.isEmpty())
                current.name = value;
            else if (key == QLatin1String("local") && current.target.isEmpty() && !value.isEmpty())
                current.target = base.resolved(QUrl(value));
        }
    }
    return nest(items);
}

QByteArray objectName(const QUrl& place)
{
    if (place.scheme() != QLatin1String(HelpFile::kScheme))
        return {};
    const QString path = place.path(QUrl::FullyDecoded);
    return path.startsWith(u'/') && !path.endsWith(u'/') ? path.toUtf8() : QByteArray();
}

}  // namespace

// The help file's objects by name, read through libmspack. Names are matched regardless of
// case, as links in help pages are.
class HelpFile::Archive {
public:
    explicit Archive(const QString& path) : file_(path)
    {
        system_.open = openStream;
        system_.close = closeStream;
        system_.read = readStream;
        system_.write = writeStream;
        system_.seek = seekStream;
        system_.tell = tellStream;
        system_.message = quiet;
        system_.alloc = allocate;
        system_.free = release;
        system_.copy = copy;
        system_.null_ptr = nullptr;
        system_.file = &file_;
    }

    ~Archive()
    {
        if (header_)
            decompressor_->close(decompressor_, header_);
        if (decompressor_)
            mspack_destroy_chm_decompressor(decompressor_);
    }

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const RegularFile& file() const { return file_; }

    bool open()
    {
        if (!file_.isOpen())
            return false;
        decompressor_ = mspack_create_chm_decompressor(&system_);
        header_ = decompressor_ ? decompressor_->open(decompressor_, kArchiveName) : nullptr;
        if (!header_)
            return false;
        for (mschmd_file* object = header_->files; object; object = object->next) {
            const QByteArray name = QByteArray(object->filename).toLower();
            if (!objects_.contains(name))
                objects_.insert(name, object);
        }
        return true;
    }

    bool contains(const QByteArray& name) const { return objects_.contains(name.toLower()); }

    std::optional<QByteArray> read(const QByteArray& name)
    {
        mschmd_file* object = objects_.value(name.toLower());
        if (!object || object->length < 0 || object->length > kMaxObject)
            return std::nullopt;
        QByteArray bytes;
        system_.object = &bytes;
        const int result = decompressor_->extract(decompressor_, object, kObjectName);
        system_.object = nullptr;
        if (result != MSPACK_ERR_OK || bytes.size() != object->length)
            return std::nullopt;
        return bytes;
    }

private:
    RegularFile file_;
    System system_ {};
    mschm_decompressor* decompressor_ = nullptr;
    mschmd_header* header_ = nullptr;
    QHash<QByteArray, mschmd_file*> objects_;
};

std::unique_ptr<HelpFile> HelpFile::open(const QString& path, Error* error)
{
    Error unused;
    Error& result = error ? *error : unused;
    auto archive = std::make_unique<Archive>(path);
    result = archive->file().missing() ? Error::Missing : Error::Unreadable;
    if (!archive->open())
        return nullptr;
    std::unique_ptr<HelpFile> help(new HelpFile(QFileInfo(path).absoluteFilePath(), std::move(archive)));
    return help->readSystem() ? std::move(help) : nullptr;
}

HelpFile::HelpFile(const QString& path, std::unique_ptr<Archive> archive) : path_(path), archive_(std::move(archive))
{ }

HelpFile::~HelpFile() = default;

// /#SYSTEM: a version, then records of a 16-bit code, a 16-bit length and the data. Code 0 names
// the contents file, 2 the default topic, 3 the title.
bool HelpFile::readSystem()
{
    const std::optional<QByteArray> system = archive_->read("/#SYSTEM");
    if (!system || system->size() < 4)
        return false;
    QByteArray contentsName;
    QByteArray topic;
    for (qsizetype pos = 4; pos + 4 <= system->size();) {
        const quint16 code = u16(*system, pos);
        const quint16 length = u16(*system, pos + 2);
        pos += 4;
        if (length > system->size() - pos)
            return false;
        const QByteArray value = cString(system->mid(pos, length));
        pos += length;
        if (code == 0)
            contentsName = value;
        else if (code == 2)
            topic = value;
        else if (code == 3)
            title_ = decode(value);
    }
    const QUrl root(QStringLiteral("%1:/").arg(QLatin1String(kScheme)));
    defaultTopic_ = root.resolved(QUrl(decode(topic)));
    if (topic.isEmpty() || !read(defaultTopic_))
        return false;
    if (contentsName.isEmpty())
        return true;
    const QUrl contentsPlace = root.resolved(QUrl(decode(contentsName)));
    const std::optional<QString> sitemap = text(contentsPlace);
    std::optional<QList<Topic>> contents = sitemap ? parseSitemap(*sitemap, contentsPlace) : std::nullopt;
    if (!contents)
        return false;
    contents_ = std::move(*contents);
    return true;
}

bool HelpFile::contains(const QUrl& place) const
{
    return archive_->contains(objectName(place));
}

std::optional<QByteArray> HelpFile::read(const QUrl& place) const
{
    return archive_->read(objectName(place));
}

std::optional<QString> HelpFile::text(const QUrl& place) const
{
    const std::optional<QByteArray> bytes = read(place);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

QString HelpFile::decode(const QByteArray& bytes)
{
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*bom).decode(bytes);
    static const QRegularExpression declared(QStringLiteral(R"(<meta\b[^>]*\bcharset\s*=\s*["']?\s*([\w.:-]+))"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = declared.match(QString::fromLatin1(bytes.left(1024)));
    const bool declaredCp932 = m.hasMatch() && namesCp932(m.captured(1));
    if (m.hasMatch() && !declaredCp932) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    if (!declaredCp932) {
        QStringDecoder utf8(QStringConverter::Utf8);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return decodeCp932(bytes).value_or(QString::fromLatin1(bytes));
}

}  // namespace platform
