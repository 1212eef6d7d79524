#include "SymbolArtwork.hpp"

#include "ToolkitLog.hpp"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSvgRenderer>

#include <QtMath>

namespace {

// The drawings are black on transparent: the vector is rendered at the target
// size, then keeps its coverage and takes the colour. Renderings are kept for
// the life of the program; the window shows a few dozen at most, and a cap
// keeps a theme switched back and forth from piling them up. Windows render on
// threads of their own, hence the lock.
QImage renderedSymbol(const QString& path, const QColor& color, const QSize& pixels)
{
    static QMutex mutex;
    static QHash<QString, QImage> renderings;
    const QString key = QStringLiteral("%1|%2|%3x%4").arg(path).arg(color.rgba()).arg(pixels.width()).arg(pixels.height());

    const QMutexLocker lock(&mutex);
    if (const auto found = renderings.constFind(key); found != renderings.constEnd())
        return *found;

    // Drawn by the SVG renderer itself: reading it as an image would first
    // load every image format plugin, to ask which one reads SVG.
    QSvgRenderer drawing(path);
    if (!drawing.isValid()) {
        qCWarning(verandel::toolkitLog, "symbol %s did not draw: it is shown blank", qPrintable(path));
        return {};
    }
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();

    constexpr qsizetype cap = 512;
    if (renderings.size() >= cap)
        renderings.clear();
    renderings.insert(key, image);
    return image;
}

} // namespace

SymbolArtwork::SymbolArtwork(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

QString SymbolArtwork::drawingPath(const QString& symbol)
{
    return QStringLiteral(":/VerandelToolkit/symbols/%1.svg").arg(symbol);
}

void SymbolArtwork::setSymbol(const QString& symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    emit symbolChanged();
    redraw();
}

void SymbolArtwork::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    redraw();
}

bool SymbolArtwork::known() const
{
    return !symbol_.isEmpty() && QFile::exists(drawingPath(symbol_));
}

void SymbolArtwork::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void SymbolArtwork::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window))
        redraw();
}

void SymbolArtwork::redraw()
{
    polish();
    update();
}

QSize SymbolArtwork::pixelSize() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    return QSize(qCeil(width() * ratio), qCeil(height() * ratio));
}

void SymbolArtwork::updatePolish()
{
    const QSize pixels = pixelSize();
    if (window() && !pixels.isEmpty() && known())
        renderedSymbol(drawingPath(symbol_), color_, pixels);
}

QSGNode* SymbolArtwork::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    const QSize pixels = pixelSize();
    if (pixels.isEmpty() || !known()) {
        delete node;
        shownPixels_ = {};
        return nullptr;
    }

    if (!node || shownSymbol_ != symbol_ || shownColor_ != color_ || shownPixels_ != pixels) {
        const QImage image = renderedSymbol(drawingPath(symbol_), color_, pixels);
        if (image.isNull()) {
            delete node;
            shownPixels_ = {};
            return nullptr;
        }
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        node->setTexture(window()->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas));
        shownSymbol_ = symbol_;
        shownColor_ = color_;
        shownPixels_ = pixels;
    }
    node->setRect(boundingRect());
    return node;
}
