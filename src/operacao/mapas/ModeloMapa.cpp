/*
 * Holds a map as a table model. define swaps in the window start, day count, rows and holidays
 * inside one model reset, and every other method only reads those. Day columns follow the two
 * fixed columns, so column c is day c - colunasFixas and the date m_inicio plus that many days.
 * Views read the room key, label and day codes for display, hints as tooltips, and PintadoRole for
 * Sundays and holidays.
 */
#include "mapas/ModeloMapa.h"

void ModeloMapa::define(const QDate &inicio, int dias, std::vector<LinhaMapa> linhas, const QSet<QDate> &feriados)
{
    // The reset brackets all four assignments, so attached views drop every index and read rows,
    // columns and headers again only after endResetModel.
    beginResetModel();
    m_inicio = inicio;
    m_dias = dias;
    m_linhas = std::move(linhas);
    m_feriados = feriados;
    endResetModel();
}

QDate ModeloMapa::dataDaColuna(int coluna) const
{
    // With 28 days, columns 2 to 29 have dates: column 2 is m_inicio and column 29 is m_inicio
    // plus 27. Columns 0, 1 and 30 give an invalid date.
    if (coluna < colunasFixas || coluna >= colunasFixas + m_dias)
        return {};
    return m_inicio.addDays(coluna - colunasFixas);
}

int ModeloMapa::linhaDoQuarto(int idQuarto) const
{
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].idQuarto == idQuarto)
            return int(i);
    return -1;
}

QString ModeloMapa::codigo(int linha, int coluna) const
{
    const int dia = coluna - colunasFixas;
    // Bounds are checked against the row's own code list, not m_dias, so a row holding fewer codes
    // than the window has days gives an empty code past its end.
    if (linha < 0 || linha >= rowCount() || dia < 0 || dia >= m_linhas[size_t(linha)].codigos.size())
        return {};
    return m_linhas[size_t(linha)].codigos[dia];
}

int ModeloMapa::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloMapa::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : colunasFixas + m_dias;
}

QVariant ModeloMapa::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const LinhaMapa &l = m_linhas[size_t(indice.row())];
    const int dia = indice.column() - colunasFixas;
    switch (papel) {
    case Qt::DisplayRole:
        if (indice.column() == 0)
            return l.idQuarto;
        if (indice.column() == 1)
            return l.quarto;
        // A row shorter than the window shows its missing days empty.
        return dia < l.codigos.size() ? l.codigos[dia] : QString();
    case Qt::ToolTipRole:
        // The fixed columns have a negative dia and get no tooltip, and neither does an empty
        // hint.
        return dia >= 0 && dia < l.dicas.size() && !l.dicas[dia].isEmpty() ? QVariant(l.dicas[dia]) : QVariant();
    case PintadoRole: {
        const QDate data = dataDaColuna(indice.column());
        // The fixed columns have no date, so they are never painted.
        return data.isValid() && (data.dayOfWeek() == Qt::Sunday || m_feriados.contains(data));
    }
    default:
        return {};
    }
}

QVariant ModeloMapa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (secao == 0)
        return QStringLiteral("Codigo");
    if (secao == 1)
        return QStringLiteral("Quarto");
    // A day column is titled with its own date, for example "05/01".
    return dataDaColuna(secao).toString(QStringLiteral("dd/MM"));
}
