#pragma once

#include "Report.h"

#include <QColor>
#include <QDate>
#include <QVector>

// One shape of a day cell of the occupancy map, in drawing order (a later one paints over).
struct FormaMapa {
    enum class Tipo { Cheia, MetadeInferiorEsquerda, MetadeSuperiorDireita };
    Tipo tipo;
    QColor cor;
    bool operator==(const FormaMapa &) const = default;
};

// A room's row of the map: its label and the shapes of its 30 days.
struct LinhaMapa {
    QString rotulo;
    QVector<bool> destacado;              // Sunday or holiday: light yellow
    QVector<QVector<FormaMapa>> formas;   // per day
};

// The occupancy map of one price class over 30 days: the header row of day numbers, then one
// row per room; rooms that do not fit on a page continue on the next one under the same header.
class TfmRelMapaHospedagemq {
public:
    static constexpr int dias = 30;
    static constexpr double larguraRotulo = 26;  // millimetres
    static constexpr double lado = 5.4;           // of a day cell

    TfmRelMapaHospedagemq(const QDate &primeiroDia, QVector<LinhaMapa> linhas);
    TfmRelMapaHospedagemq(const TfmRelMapaHospedagemq &) = delete;
    TfmRelMapaHospedagemq &operator=(const TfmRelMapaHospedagemq &) = delete;

    Report QuickRep1;
    ReportLabel *qrPeriodo = nullptr;

    // The cell of day i (0 to 29) on a row band placed at the band's origin.
    static QRectF celula(int dia);

private:
    QVector<LinhaMapa> m_linhas;
    ReportTable m_quartos;
};
