/*
 * The key last used to open the detail lives in a shared_ptr, so the lambda copies behind all
 * three connections and the first call share it. A signal that finds the same key and an open
 * detail does nothing. Otherwise the key is stored, and the detail is closed, rebound and opened.
 */
#include "cadastros/VinculoDetalhe.h"

#include "DataSet.h"

#include <memory>
#include <optional>

void vinculaDetalhe(DataSet *mestre, DataSet *detalhe, const QString &campoMestre, const QString &parametro)
{
    auto chaveLida = std::make_shared<std::optional<QString>>();
    auto sincroniza = [mestre, detalhe, campoMestre, parametro, chaveLida] {
        if (!mestre->isOpen())
            return;
        const Field campo = mestre->field(campoMestre);
        const std::optional<QString> chave =
            mestre->isEmpty() || campo.isNull() ? std::nullopt : std::optional<QString>(campo.asString());
        if (detalhe->isOpen() && chave == *chaveLida)
            return;
        if (detalhe->isEditing() && !detalhe->post())
            detalhe->cancel();
        *chaveLida = chave;
        detalhe->close();
        detalhe->setParam(parametro, chave ? QVariant(*chave) : QVariant());
        detalhe->open();
    };
    // With detalhe as the context object, Qt drops these connections when the detail is destroyed.
    QObject::connect(mestre, &DataSet::currentChanged, detalhe, sincroniza);
    QObject::connect(mestre, &DataSet::rowsReset, detalhe, sincroniza);
    QObject::connect(mestre, &DataSet::stateChanged, detalhe, sincroniza);
    sincroniza();
}
