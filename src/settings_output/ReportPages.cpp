#include "ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "ReportDocument.h"
#include "ReportTablePages.h"

namespace {

// Space between the body and a page header or footer.
constexpr double kBandGap = 6;

// Paints one laid-out document at the given place, only the part inside `clip`.
void drawDocument(QPainter& painter, QTextDocument& doc, const QPointF& at, const QRectF& clip) {
    painter.save();
    painter.translate(at);
    doc.drawContents(&painter, clip);
    painter.restore();
}

}  // namespace

// A page header or footer laid out once: from page to page only its page
// numbers change, and a long report has thousands of pages.
class ReportPages::Band {
public:
    explicit Band(std::unique_ptr<QTextDocument> doc) : doc_(std::move(doc)) {
        doc_->setUndoRedoEnabled(false);
        for (const QString& mark : {RenderedReport::pageMark(), RenderedReport::pageCountMark()})
            for (QTextCursor c = doc_->find(mark); !c.isNull(); c = doc_->find(mark, c))
                fields_ << Field{c, mark == RenderedReport::pageMark()};
    }

    QTextDocument& forPage(int page, int pages) {
        for (Field& field : fields_) {
            const int start = field.cursor.selectionStart();
            field.cursor.insertText(QString::number(field.isPage ? page : pages));
            const int end = field.cursor.position();
            field.cursor.setPosition(start);
            field.cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        return *doc_;
    }

private:
    struct Field {
        QTextCursor cursor;
        bool isPage;
    };
    std::unique_ptr<QTextDocument> doc_;
    QList<Field> fields_;
};

ReportPages::ReportPages(const ReportDocument& document, QPaintDevice* device, const QRectF& area) : area_(area) {
    const RenderedReport& rendered = document.rendered();
    // Header and footer heights are taken from the first page's texts; a page
    // number never changes a line count.
    const auto band = [&](const QString& html) -> std::unique_ptr<Band> {
        if (html.trimmed().isEmpty()) return nullptr;
        auto doc = document.htmlDocument(html);
        doc->documentLayout()->setPaintDevice(device);
        doc->setTextWidth(area.width());
        return std::make_unique<Band>(std::move(doc));
    };
    header_ = band(rendered.pageHeaderHtml);
    footer_ = band(rendered.pageFooterHtml);
    headerHeight_ = header_ ? header_->forPage(1, 1).size().height() + kBandGap : 0;
    const double footerHeight = footer_ ? footer_->forPage(1, 1).size().height() + kBandGap : 0;
    bodyHeight_ = std::max(area.height() - headerHeight_ - footerHeight, area.height() / 4);

    // A long list is paged row by row; anything else Qt pages as one document.
    list_ = ReportTablePages::create(rendered);
    pages_ = list_ ? list_->layout([&](const QString& html) { return document.htmlDocument(html); }, device,
                                   area.width(), bodyHeight_)
                   : 0;
    if (pages_ == 0) {
        list_.reset();
        body_ = document.bodyDocument();
        body_->documentLayout()->setPaintDevice(device);
        body_->setPageSize(QSizeF(area.width(), bodyHeight_));
        pages_ = std::max(1, body_->pageCount());
    }
}

ReportPages::~ReportPages() = default;

void ReportPages::paint(QPainter& painter, int page) {
    painter.save();
    painter.translate(area_.topLeft());
    const QRectF whole(QPointF(0, 0), area_.size());
    if (header_) drawDocument(painter, header_->forPage(page + 1, pages_), QPointF(0, 0), whole);
    if (list_) {
        painter.save();
        painter.translate(0, headerHeight_);
        list_->paintPage(painter, page);
        painter.restore();
    } else {
        const QRectF slice(0, page * bodyHeight_, area_.width(), bodyHeight_);
        drawDocument(painter, *body_, QPointF(0, headerHeight_ - slice.top()), slice);
    }
    if (footer_) {
        QTextDocument& doc = footer_->forPage(page + 1, pages_);
        drawDocument(painter, doc, QPointF(0, area_.height() - doc.size().height()), whole);
    }
    painter.restore();
}
