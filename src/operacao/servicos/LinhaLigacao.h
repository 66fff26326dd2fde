#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// Where each field of the exchange's call line sits: position (from 1) and length of every
// field, as the back office stores them in the one row of importatxt.
struct LayoutLigacao {
    enum Campo { Numero, Cidade, Ramal, Valor, Dia, Mes, Ano, Hora, Minuto, HoraDuracao, MinutoDuracao, SegundoDuracao, Total };
    std::array<int, Total> posicao{};
    std::array<int, Total> tamanho{};

    // The piece of the line that starts at the field's position and has its length; shorter
    // when it runs past the end of the line, empty when it starts past it.
    QString corta(const QString &linha, Campo campo) const;

    // The importatxt column names of a field, e.g. "posicaonumero" / "tamanhonumero".
    static QString colunaPosicao(Campo campo);
    static QString colunaTamanho(Campo campo);
};

// One call of the file, as cut from its line and checked.
struct LinhaLigacao {
    QString ramal;     // as cut
    QString cidade;    // as cut: shown in the log only
    QString numero;    // as cut
    QDate data;
    QString hora;      // "hh:mm:00"
    QString duracao;   // "hh:mm:ss"
    Money valor;       // the exchange's price, without the mark-up

    // The call of a line, or nullopt when its date, time, duration or price cannot be read
    // (the price has the comma as decimal separator).
    static std::optional<LinhaLigacao> le(const QString &linha, const LayoutLigacao &layout);
    // The price with the hotel's mark-up in percent.
    Money valorComLucro(Percentual lucro) const { return valor + valor.percent(lucro); }
    // The extension as a number (the rooms keep it as one); nullopt when it is not one.
    std::optional<int> ramalNumerico() const;
};
