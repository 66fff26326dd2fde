#pragma once

#include "DialogDriver.h"
#include "IniFile.h"
#include "inicio/LigacoesMenu.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

// The back office's main window as the menu tests need it: its settings file in a folder of its
// own and every menu item wired to its form.
struct JanelaComMenus {
    explicit JanelaComMenus(TdmzDados &dados)
    {
        dados.CaminhoApp = pasta.path() + u'/';
        dados.ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        janela = std::make_unique<TfmMain>();
        ligaFormularios(*janela);
    }

    // Each item (object name, class of its window) exists, is enabled when asked, and opens a
    // window of that class.
    template <typename Base>
    void esperaQueAbram(std::initializer_list<std::pair<const char *, const char *>> itens, bool habilitados) const
    {
        for (const auto &[item, classe] : itens) {
            QAction *acao = janela->item(QString::fromLatin1(item));
            ASSERT_NE(acao, nullptr) << item;
            if (habilitados) {
                EXPECT_TRUE(acao->isEnabled()) << item;
            }
            EXPECT_EQ(DialogDriver::classOpenedBy<Base>(acao), classe) << item;
        }
    }

    QTemporaryDir pasta;
    std::unique_ptr<TfmMain> janela;
};
