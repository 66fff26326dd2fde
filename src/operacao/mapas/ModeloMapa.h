#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QSet>
#include <QStringList>
#include <vector>

// One room of a map: its key, the label of its row, the code of each day of the window and
// what a hint over each day says.
struct LinhaMapa {
    int idQuarto = 0;
    QString quarto;
    QStringList codigos;
    QStringList dicas;
};

// A map of rooms by days, built in the workstation's memory from the window's rows: columns
// "Codigo", "Quarto" and one per day titled "dd/mm"; each day column knows its date, so a
// window across the new year needs no guessing of the year.
class ModeloMapa : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int colunasFixas = 2;
    static constexpr int PintadoRole = Qt::UserRole + 1;  // the day is a Sunday or a holiday

    using QAbstractTableModel::QAbstractTableModel;

    void define(const QDate &inicio, int dias, std::vector<LinhaMapa> linhas, const QSet<QDate> &feriados = {});

    QDate inicio() const { return m_inicio; }
    int dias() const { return m_dias; }
    // The date of a day column; invalid for "Codigo" and "Quarto".
    QDate dataDaColuna(int coluna) const;
    int linhaDoQuarto(int idQuarto) const;  // -1 when the room has no row
    const LinhaMapa &linha(int indice) const { return m_linhas[size_t(indice)]; }
    QString codigo(int linha, int coluna) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QDate m_inicio;
    int m_dias = 0;
    std::vector<LinhaMapa> m_linhas;
    QSet<QDate> m_feriados;
};
