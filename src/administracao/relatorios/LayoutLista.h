#pragma once

#include "Report.h"

#include <QVector>
#include <optional>

// One column of a list report: its heading and the field of the row it prints.
struct ColunaLista {
    QString titulo;
    QString campo;
    double largura;  // millimetres
    Qt::Alignment alinhamento = Qt::AlignLeft;
    ReportFormat::Function formato = {};
    bool negrito = false;
    int posicao = -1;  // the column's position in the statement, when two columns share a name
};

// The back office's list report layouts over the data module's scratch query qySQL: a page
// header framed twice with the title in bold italic, the date and time and "Página " n at the
// right and the column headings in bold; one detail line per row, striped when the settings
// ask for it (white and button face). The layout is created, previewed and freed by its opener.
// How a layout departs from the plain list: paper side, stripe scheme, the rows it reads and a
// period caption under the title.
struct OpcoesLayout {
    QPageSize papel = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    int colunasDeLinhas = 1;
    std::optional<ReportStripes> listras;  // none: white / button face; an empty one: not striped
    DataSet *dados = nullptr;              // none: the data module's qySQL
    bool periodo = false;                  // a qrPeriodo label under the title
    double alturaLinha = 5;
    // Not empty: the columns print in bold in the header of a group on this column, once per
    // run of one key, and the detail band is the layout's own (the lines of each group).
    QString grupo;
    bool titulosNoCabecalho = true;        // false: a group band shows the headings (titulosColunas hidden)
};

class LayoutLista {
public:
    virtual ~LayoutLista() = default;
    LayoutLista(const LayoutLista &) = delete;
    LayoutLista &operator=(const LayoutLista &) = delete;

    Report QuickRep1;
    ReportLabel *lbTitulo = nullptr;
    QVector<ReportLabel *> titulosColunas;
    // The label an opener may rewrite: the title, unless the layout says otherwise.
    ReportLabel *QRLabel1 = nullptr;
    ReportLabel *qrPeriodo = nullptr;  // only in layouts over a period
    ReportGroup *grupo = nullptr;      // only in layouts whose columns head a group

protected:
    // colunasDeLinhas: the rows run down the page in this many columns side by side.
    LayoutLista(const QString &titulo, const QVector<ColunaLista> &colunas,
                const QPageSize &papel = QPageSize(QPageSize::A4), int colunasDeLinhas = 1);
    LayoutLista(const QString &titulo, const QVector<ColunaLista> &colunas, const OpcoesLayout &opcoes);
};
