#include "FingerprintTemplate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using T = FingerprintTemplate;

constexpr char magic[] = "VQD1";
constexpr int magicSize = 4;
constexpr int cells = T::gridSize * T::gridSize;
constexpr int finePixels = T::fineSize * T::fineSize;
constexpr int headerSize = magicSize + 2;
constexpr int encodedSize = headerSize + cells * 3 + finePixels / 2;
constexpr int fineFactor = T::fineSize / T::gridSize;  // fine pixels per cell side

// Below this ridge energy per pixel a cell is background (a squared Sobel response of
// about 20 grey levels: sensor noise and JPEG artefacts stay well under it).
constexpr double minimumEnergyPerPixel = 400.0;
// A cell whose ridges are this clear counts towards "a finger is there".
constexpr double clearCell = 0.3;
constexpr int minimumClearCells = cells / 20;
// The ridge pattern is searched this many fine pixels around the shift the directions gave.
constexpr int fineSearch = fineFactor + 1;

struct Cell {
    float c = 0, s = 0, w = 0;  // doubled-angle direction (unit vector) and clarity 0..1
};

struct Decoded {
    std::vector<Cell> field;
    std::vector<float> ridges;  // the fine picture, local mean removed, 0 on the background
};

Decoded decode(const QByteArray &bytes)
{
    Decoded out{std::vector<Cell>(cells), std::vector<float>(finePixels)};
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + headerSize;
    for (Cell &cell : out.field) {
        cell.c = float(static_cast<signed char>(p[0])) / 127.0f;
        cell.s = float(static_cast<signed char>(p[1])) / 127.0f;
        cell.w = float(p[2]) / 255.0f;
        p += 3;
    }
    for (int i = 0; i < finePixels; i += 2, ++p) {
        out.ridges[i] = float((*p >> 4) - 8);
        out.ridges[i + 1] = float((*p & 0x0F) - 8);
    }
    return out;
}

// Direction field of the working picture (structure tensor of the Sobel gradients per cell,
// each cell looking at its 3 x 3 neighbourhood: one cell holds too few ridges for a steady direction).
std::vector<Cell> directionField(const QImage &grey)
{
    auto at = [&grey](int x, int y) { return int(grey.constScanLine(y)[x]); };
    std::vector<double> gxx(cells), gyy(cells), gxy(cells);
    for (int y = 1; y < T::workingSize - 1; ++y) {
        for (int x = 1; x < T::workingSize - 1; ++x) {
            const int gx = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1)) -
                           (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1));
            const int gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1)) -
                           (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
            const int cell = (y / T::cellPixels) * T::gridSize + x / T::cellPixels;
            gxx[cell] += double(gx) * gx;
            gyy[cell] += double(gy) * gy;
            gxy[cell] += double(gx) * gy;
        }
    }
    std::vector<Cell> field(cells);
    const double minimumEnergy = minimumEnergyPerPixel * 9 * T::cellPixels * T::cellPixels;
    for (int cy = 0; cy < T::gridSize; ++cy) {
        for (int cx = 0; cx < T::gridSize; ++cx) {
            double sxx = 0, syy = 0, sxy = 0;
            for (int ny = std::max(0, cy - 1); ny <= std::min(T::gridSize - 1, cy + 1); ++ny)
                for (int nx = std::max(0, cx - 1); nx <= std::min(T::gridSize - 1, cx + 1); ++nx) {
                    const int n = ny * T::gridSize + nx;
                    sxx += gxx[n];
                    syy += gyy[n];
                    sxy += gxy[n];
                }
            const double energy = sxx + syy;
            const double a = sxx - syy, b = 2 * sxy;
            const double length = std::hypot(a, b);
            if (energy >= minimumEnergy && length > 0) {
                Cell &cell = field[cy * T::gridSize + cx];
                cell.c = float(a / length);
                cell.s = float(b / length);
                cell.w = float(std::clamp(length / energy, 0.0, 1.0));
            }
        }
    }
    return field;
}

// The ridges themselves at the fine size: each pixel less the mean of its neighbourhood (so
// light and contrast drop out), in steps of a third of the spread, -7..7; 0 off the finger.
std::vector<int> ridgePattern(const QImage &grey, const std::vector<Cell> &field)
{
    const QImage fine = grey.scaled(T::fineSize, T::fineSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int n = T::fineSize, radius = 3;
    std::vector<double> detail(finePixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            double sum = 0;
            int count = 0;
            for (int ny = std::max(0, y - radius); ny <= std::min(n - 1, y + radius); ++ny)
                for (int nx = std::max(0, x - radius); nx <= std::min(n - 1, x + radius); ++nx) {
                    sum += fine.constScanLine(ny)[nx];
                    ++count;
                }
            detail[y * n + x] = fine.constScanLine(y)[x] - sum / count;
        }
    }
    auto onFinger = [&field](int x, int y) { return field[(y / fineFactor) * T::gridSize + x / fineFactor].w > 0; };
    double squares = 0;
    int count = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (onFinger(x, y)) {
                squares += detail[y * n + x] * detail[y * n + x];
                ++count;
            }
    const double spread = count ? std::sqrt(squares / count) : 0;
    std::vector<int> levels(finePixels, 0);
    if (spread <= 0)
        return levels;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (onFinger(x, y))
                levels[y * n + x] = std::clamp(int(std::lround(detail[y * n + x] / spread * 3.0)), -7, 7);
    return levels;
}

// Agreement of a and b with b moved by (dx, dy), over the whole of both: what the shift
// pushes out of the picture counts as disagreement.
template <typename Value, typename Product>
double shiftedSum(const std::vector<Value> &a, const std::vector<Value> &b, int size, int dx, int dy, Product product)
{
    double sum = 0;
    for (int y = std::max(0, -dy); y < std::min(size, size - dy); ++y) {
        const Value *rowA = &a[y * size];
        const Value *rowB = &b[(y + dy) * size];
        for (int x = std::max(0, -dx); x < std::min(size, size - dx); ++x)
            sum += product(rowA[x], rowB[x + dx]);
    }
    return sum;
}

} // namespace

bool FingerprintTemplate::wellFormed(const QByteArray &bytes)
{
    return bytes.size() == encodedSize && bytes.startsWith(magic) &&
           static_cast<unsigned char>(bytes[magicSize]) == gridSize &&
           static_cast<unsigned char>(bytes[magicSize + 1]) == fineSize;
}

FingerprintTemplate FingerprintTemplate::fromBytes(const QByteArray &bytes)
{
    return wellFormed(bytes) ? FingerprintTemplate(bytes) : FingerprintTemplate();
}

FingerprintTemplate FingerprintTemplate::fromText(const QString &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? fromBytes(*decoded) : FingerprintTemplate();
}

QString FingerprintTemplate::text() const { return QString::fromLatin1(m_bytes.toBase64()); }

FingerprintTemplate FingerprintTemplate::extract(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8)
                            .scaled(workingSize, workingSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::vector<Cell> field = directionField(grey);
    if (std::count_if(field.begin(), field.end(), [](const Cell &c) { return c.w >= clearCell; }) < minimumClearCells)
        return {};
    const std::vector<int> ridges = ridgePattern(grey, field);

    QByteArray bytes(magic, magicSize);
    bytes.reserve(encodedSize);
    bytes.append(char(gridSize));
    bytes.append(char(fineSize));
    for (const Cell &cell : field) {
        bytes.append(char(static_cast<signed char>(std::lround(cell.c * 127))));
        bytes.append(char(static_cast<signed char>(std::lround(cell.s * 127))));
        bytes.append(char(static_cast<unsigned char>(std::lround(cell.w * 255))));
    }
    for (int i = 0; i < finePixels; i += 2)
        bytes.append(char(((ridges[i] + 8) << 4) | (ridges[i + 1] + 8)));
    return FingerprintTemplate(bytes);
}

double FingerprintTemplate::similarity(const FingerprintTemplate &other) const
{
    if (isEmpty() || other.isEmpty())
        return 0;
    const Decoded a = decode(m_bytes), b = decode(other.m_bytes);

    // First the shift at which the ridge directions agree best...
    auto norm = [](const std::vector<Cell> &f) {
        double sum = 0;
        for (const Cell &c : f)
            sum += double(c.w) * c.w;
        return sum;
    };
    const double fieldNorm = std::sqrt(norm(a.field) * norm(b.field));
    if (fieldNorm <= 0)
        return 0;
    auto agreement = [](const Cell &p, const Cell &q) { return double(p.w) * q.w * (p.c * q.c + p.s * q.s); };
    double bestField = -1;
    int cellDx = 0, cellDy = 0;
    for (int dy = -maxShiftCells; dy <= maxShiftCells; ++dy)
        for (int dx = -maxShiftCells; dx <= maxShiftCells; ++dx) {
            const double sum = shiftedSum(a.field, b.field, gridSize, dx, dy, agreement);
            if (sum > bestField) {
                bestField = sum;
                cellDx = dx;
                cellDy = dy;
            }
        }

    // ...then the ridges themselves, pixel by pixel around that shift: two fingers may run
    // their ridges the same way, but not lay them at the same places.
    auto squares = [](const std::vector<float> &r) {
        double sum = 0;
        for (float v : r)
            sum += double(v) * v;
        return sum;
    };
    const double ridgeNorm = std::sqrt(squares(a.ridges) * squares(b.ridges));
    if (ridgeNorm <= 0)
        return 0;
    auto product = [](float p, float q) { return double(p) * q; };
    double bestRidges = 0;
    for (int dy = cellDy * fineFactor - fineSearch; dy <= cellDy * fineFactor + fineSearch; ++dy)
        for (int dx = cellDx * fineFactor - fineSearch; dx <= cellDx * fineFactor + fineSearch; ++dx)
            bestRidges = std::max(bestRidges, shiftedSum(a.ridges, b.ridges, fineSize, dx, dy, product));
    return std::clamp(bestRidges / ridgeNorm, 0.0, 1.0);
}
