<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>Comentário de %1</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>%1 ignorado: a senha está errada</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>%1 ignorado: está criptografado e nenhuma senha foi informada</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>%1 ignorado: já existe</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1: o disco está cheio</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renomear...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>Nova pa&amp;sta...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>Co&amp;mentário...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propriedades</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>&amp;Reler</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Selecionar &amp;tudo</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentário</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>ERRO - selecione a entrada a renomear</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>Novo caminho da pasta %1 e de todo o seu conteúdo:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Novo nome de %1:</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>ERRO - nenhum arquivo compactado está aberto</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nova pasta</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nome da nova pasta:</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>Nome da nova pasta em %1:</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>ERRO - não foi possível ler o comentário deste arquivo compactado</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>O texto que não for ASCII simples é gravado em %1, como os nomes do arquivo compactado; ele não consegue registrar qual codificação seu comentário tem.</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>A senha está errada. </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>&quot;%1&quot; está criptografado. Digite a senha (Cancelar ignora os arquivos criptografados):</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 já existe.
Extrair %2 dentro dele (os arquivos existentes são mantidos)?
Não extrai em uma nova pasta %3.</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>Extrair &amp;aqui</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>&amp;Extrair para uma pasta</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>&amp;Extrair para %1/</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>Adicionar %1 itens a %2?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>Nenhum arquivo compactado está aberto. Criar um novo com estes %1 itens?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>Compactar</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Extrair</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Arquivos ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>Extrair para</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1: ERRO - o arquivo não é um arquivo ZIP válido.</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1: ERRO - nenhum arquivo para extrair.</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1: ERRO - não foi possível criar %2 (%3).</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>Extraindo %1</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1: ERRO: não foi possível extrair os arquivos.</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>%1 arquivos foram ignorados: já existem</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 arquivos criptografados foram ignorados: nenhuma senha foi informada</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>ERRO - %1 não pode ser adicionado a si mesmo.</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 já existe. Adicionar os arquivos a ele?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>Compactando em %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERRO - não foi possível adicionar os arquivos selecionados ao arquivo compactado atual.</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>Subir uma pasta (Backspace)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Pastas</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(raiz)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>Criptografar arquivos</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Senha:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>&amp;Confirmar senha:</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>As senhas não coincidem.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>Abrir &amp;com</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(nenhum aplicativo para este tipo)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>somente leitura</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>oculto</translation>
    </message>
    <message>
        <source>system</source>
        <translation>sistema</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>pasta</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>arquivo</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriedades</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arquivo compactado</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Propriedades de %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>Nome armazenado</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>Tamanho compactado</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Taxa</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, nível %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Criptografia</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificado</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>Modificado (exato)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Último acesso</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Criado</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Atributos</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Modo Unix</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Criado por</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1, versão %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentário</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sim</translation>
    </message>
    <message>
        <source>no</source>
        <translation>não</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>Programa no início</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 bytes (autoextraível)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconhecido</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
</context>
<context>
    <name>tarvil::QtDesktop</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">somente leitura: %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>somente leitura: um arquivo dividido</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>somente leitura: um arquivo %1</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>somente leitura: um arquivo %1</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>somente leitura: uma imagem %1</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>somente leitura: um pacote %1</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erro - um arquivo %1 é somente leitura: o Tarvil só altera arquivos ZIP (Salvar como ZIP cria um a partir dele)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erro - um arquivo %1 é somente leitura: o Tarvil só altera arquivos ZIP (Salvar como ZIP cria um a partir dele)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erro - uma imagem %1 é somente leitura: o Tarvil só altera arquivos ZIP (Salvar como ZIP cria um a partir dela)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erro - um pacote %1 é somente leitura: o Tarvil só altera arquivos ZIP (Salvar como ZIP cria um a partir dele)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>Salvar como &amp;ZIP...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>Salvar como ZIP</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>Salvar como ZIP</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 guarda os arquivos como estão, 9 os compacta ao máximo</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>&amp;Nível de compressão:</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>nenhuma: sem criptografia</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Senha:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>&amp;Confirmar senha:</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>Sobre o Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>Gerenciador de ZIP livre, com seu código-fonte</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Projetado para Windows 3.1x com Win32s 1.3:</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>compatível com Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright © os autores do
Tarvil Archive Manager</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG e UNZENG são construídos sobre estas bibliotecas de código aberto:</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip, libdeflate e zlib</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tarvil::TAddForm</name>
    <message>
        <source>Add Files</source>
        <translation>Adicionar arquivos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>Salvar caminhos relativos</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>Salvar caminhos completos</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>Selecionar &amp;todos os arquivos</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>Adicionar a&amp;rquivo(s)</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>Adicionar &amp;pasta</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>&amp;Ordenar alfabeticamente</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>&amp;Remover da lista</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>&amp;Limpar a lista</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>Forçar nomes no formato 8.3 (DOS)</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>Arquivos adicionados</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>Selecionar pasta:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>Se você digitar o nome de uma pasta nova, o Tarvil a criará.</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Recriar pastas</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>Sobrescrever arquivos</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>Extrair:</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>Converter nomes longos</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>Pasta escolhida:</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>Pastas/unidades:</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Arquivos ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>ERRO - não foi possível excluir %1 (%2).</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>Abrir arquivo ZIP existente</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>Criar novo arquivo ZIP</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>Sobrescrever o arquivo existente (%1)?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>ERRO - arquivo ZIP não encontrado (%1).</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>Tem certeza de que deseja excluir: %1?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>ERRO - o Tarvil só abre um arquivo por vez.</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>ERRO - o Tarvil só lê arquivos ZIP ou EXE autoextraíveis.</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>ERRO: não foi possível extrair os arquivos selecionados.</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>O arquivo %1 foi alterado. Atualizá-lo no arquivo compactado?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>ERRO - o arquivo compactado %1 mudou desde que %2 foi aberto; o arquivo não foi atualizado nele.</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>ERRO - não foi possível atualizar %1 no arquivo compactado.</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>ERRO - %1 está criptografado no arquivo compactado; não foi atualizado.</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS, Estados Unidos)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS, Europa Ocidental)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS, Europa Central)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS, cirílico)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows, Europa Central)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows, cirílico)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows, Europa Ocidental)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (japonês, Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (chinês simplificado, GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (coreano)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (chinês tradicional, Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>&amp;Codificação dos nomes</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automática</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>&amp;Automática (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>ERRO - você precisa abrir um arquivo zip primeiro.</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>ERRO - nenhum arquivo selecionado.</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERRO - não foi possível adicionar os arquivos selecionados ao arquivo compactado atual.</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>%1 arquivos foram adicionados</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>ERRO - arquivo não encontrado (%1).</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>ERRO - nenhum arquivo para extrair.</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>%1 arquivos foram extraídos</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>%1 arquivos foram ignorados: já existem e &quot;Sobrescrever arquivos&quot; está desligado</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 arquivos criptografados foram ignorados: nenhuma senha foi informada</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>ERRO - nenhum arquivo para excluir.</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>Excluir os arquivos selecionados de: %1?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>ERRO: não foi possível excluir os arquivos selecionados.</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>%1 arquivos foram excluídos</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>ERRO - nenhum arquivo para testar.</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>ERRO: não foi possível testar o arquivo compactado.</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>Todas as %1 entradas estão íntegras.</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>%1 de %2 entradas falharam no teste:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... e mais %1</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>O teste parou após %1 de %2 entradas.</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Mensagem de erro do mecanismo Zip: %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>Parte de um nome, ou um padrão como *.txt (Esc fecha)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>&amp;Localizar...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Fechar o Tarvil</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>Criar novo ZIP</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>Abrir ZIP existente</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>Excluir o ZIP selecionado</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>Extr.</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>Extrair arquivos do ZIP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adic.</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>Adicionar arquivos ao ZIP</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Excl.</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>Excluir arquivos do ZIP</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>Abrir/ver o arquivo selecionado</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instal.</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>Executar a instalação contida no ZIP</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Ajuda do Tarvil</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>Arquivo ZIP:</translation>
    </message>
    <message>
        <source>files</source>
        <translation>arquivos</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>&amp;Novo ZIP...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>&amp;Abrir ZIP...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>&amp;Excluir ZIP...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sa&amp;ir</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>Açõe&amp;s</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>E&amp;xtrair do ZIP...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>A&amp;dicionar ao ZIP...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>Adicionar &amp;criptografado...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>Excl&amp;uir do ZIP...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>Abrir/&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testar</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Instalar...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>Índice...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Sobre...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>Criar novo ZIP...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>Excluir ZIP...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>Extrair do ZIP...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>Adicionar ao ZIP...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>Adicionar criptografado...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>Excluir do ZIP...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>Abrir/Ver</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testar</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Instalar...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>Nome do arquivo (clique no cabeçalho para ordenar)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>Tam. compr.</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>Tam. real</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>ERRO - o arquivo não é um EXE autoextraível válido. </translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>ERRO - o arquivo não é um arquivo ZIP válido. </translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>&amp;Recentes</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>Não foi possível excluir: %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>Não foi possível excluir a pasta: %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>ERRO: arquivo não encontrado: %1.</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>ERRO - nenhum arquivo para abrir ou ver.</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>ERRO - só é possível abrir ou ver um arquivo por vez.</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>ERRO - não foi possível abrir ou ver o arquivo.</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>ERRO - não foi possível extrair ou iniciar o arquivo.</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>Este arquivo compactado contém um programa INSTALL.EXE ou SETUP.EXE.<byte value="xd"/>Deseja extraí-lo para uma pasta temporária e<byte value="xd"/>executar a instalação?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>Não foi possível realizar a instalação</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>A ajuda completa ainda não está disponível. Deseja ver o arquivo de informações do Tarvil?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>Não foi possível encontrar TARVIL.TXT.</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>Limpar a pasta temporária do Tarvil antes de fechar?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>Este arquivo é %1.</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>ERRO - %1.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS, turco)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows, turco)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS, grego)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows, grego)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix, russo)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix, ucraniano)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>&amp;Automática (%1, nomes Unix como armazenados)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>%1 arquivos criptografados foram ignorados: a senha está errada</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>%1 entradas criptografadas não foram testadas: nenhuma senha foi informada</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>%1 entradas criptografadas não foram testadas: a senha está errada</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>%1 de %2 entradas estão íntegras.</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>Progresso do arquivo</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>Arquivo em processamento</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>%1 de %2 arquivos, %3 de %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/s, faltam %2:%3</translation>
    </message>
</context>
</TS>
