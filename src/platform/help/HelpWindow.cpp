#include "platform/help/HelpWindow.h"

#include "platform/help/ModalExemption.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace platform {

namespace {

constexpr int kTargetRole = Qt::UserRole;

// Pages, style sheets and pictures come from the help file and from nowhere else.
class HelpBrowser : public QTextBrowser {
public:
    // Shares the file with its window, since it outlives the window's own members.
    HelpBrowser(std::shared_ptr<const HelpFile> file, QWidget* parent) : QTextBrowser(parent), file_(std::move(file)) { }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl place = source().resolved(name);
        if (type == QTextDocument::ImageResource) {
            const std::optional<QByteArray> bytes = file_->read(place);
            return bytes ? QVariant(*bytes) : QVariant();
        }
        const std::optional<QString> text = file_->text(place);
        return text ? QVariant(*text) : QVariant();
    }

private:
    std::shared_ptr<const HelpFile> file_;
};

// The width that shows every topic of the contents, even in its deepest branch.
int widestTopic(QTreeWidget* contents)
{
    int widest = 0;
    for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        int depth = 1;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        widest = qMax(widest, depth * contents->indentation() + contents->fontMetrics().horizontalAdvance((*it)->text(0)));
    }
    return widest + 2 * contents->frameWidth() + contents->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
}

}  // namespace

HelpWindow::HelpWindow(std::unique_ptr<HelpFile> file)
    : file_(std::move(file)), page_(new HelpBrowser(file_, this)), contents_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(file_->title().isEmpty() ? QFileInfo(file_->path()).fileName() : file_->title());
    exemptFromModality(this);
    // Contents and buttons in the size of the pages' text, easy for a pupil to read.
    QFont readable = font();
    readable.setPointSizeF(11);
    setFont(readable);

    page_->setObjectName(QStringLiteral("page"));
    // Links are followed here, so that a link out of the file can be refused.
    page_->setOpenLinks(false);
    contents_->setObjectName(QStringLiteral("contents"));
    contents_->setHeaderHidden(true);
    addTopics(contents_->invisibleRootItem(), file_->contents());

    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents_);
    splitter->addWidget(page_);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({qMin(widestTopic(contents_), 360), 600});
    setCentralWidget(splitter);

    QToolBar* bar = addToolBar(QStringLiteral("移動"));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("戻る"));
    back->setObjectName(QStringLiteral("back"));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("進む"));
    forward->setObjectName(QStringLiteral("forward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    statusBar()->setObjectName(QStringLiteral("status"));

    connect(back, &QAction::triggered, page_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, page_, &QTextBrowser::forward);
    connect(page_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(page_, &QTextBrowser::anchorClicked, this, &HelpWindow::go);
    connect(page_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    const auto openTopic = [this](QTreeWidgetItem* item) {
        const QUrl target = item->data(0, kTargetRole).toUrl();
        if (!target.isEmpty())
            go(target);
    };
    connect(contents_, &QTreeWidget::itemClicked, this, openTopic);
    connect(contents_, &QTreeWidget::itemActivated, this, openTopic);

    go(file_->defaultTopic());
}

HelpWindow::~HelpWindow() = default;

HelpWindow* HelpWindow::find(const QString& path)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* help = qobject_cast<HelpWindow*>(window);
        // A closed window lingers until it is deleted.
        if (help && help->isVisible() && help->file().path() == wanted)
            return help;
    }
    return nullptr;
}

void HelpWindow::addTopics(QTreeWidgetItem* parent, const QList<HelpFile::Topic>& topics)
{
    for (const HelpFile::Topic& topic : topics) {
        auto* item = new QTreeWidgetItem(parent, {topic.name});
        item->setData(0, kTargetRole, topic.target);
        addTopics(item, topic.children);
    }
}

void HelpWindow::go(const QUrl& place)
{
    if (place.scheme() != QLatin1String(HelpFile::kScheme))
        statusBar()->showMessage(QStringLiteral("ヘルプの外へのリンクは開きません：%1").arg(place.toDisplayString()));
    else if (!file_->contains(place))
        statusBar()->showMessage(QStringLiteral("このページはヘルプの中にありません：%1").arg(place.path()));
    else
        page_->setSource(place);
}

void HelpWindow::pageChanged(const QUrl& place)
{
    statusBar()->clearMessage();
    // The topic of this very place, else the first topic of its page.
    QTreeWidgetItem* match = nullptr;
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        const QUrl target = (*it)->data(0, kTargetRole).toUrl();
        if (target == place) {
            match = *it;
            break;
        }
        if (!match && target.adjusted(QUrl::RemoveFragment) == place.adjusted(QUrl::RemoveFragment))
            match = *it;
    }
    if (!match)
        return;
    contents_->setCurrentItem(match);
    match->setExpanded(true);
    contents_->scrollToItem(match);
}

void HelpWindow::present(QWidget* caller)
{
    if (!isVisible()) {
        const QScreen* screen = caller ? caller->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        const QSize size(qMin(900, area.width() * 3 / 4), qMin(680, area.height() * 9 / 10));
        resize(size);
        // At the top right, where it leaves most of a centred program window in view.
        move(area.right() - size.width() - 16, area.top() + 16);
        setVisible(true);  // in its own size and place, also where windows show full screen
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

}  // namespace platform
