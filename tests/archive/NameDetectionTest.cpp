// Legacy names as real archives hold them: for each language, short sets of names (one to
// five, as an archive of a few files has) written in each code page its systems write them
// in. The page detected over a set must give back the names themselves.
#include <gtest/gtest.h>
#include <iconv.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/common/EntryNames.h"

namespace tarvil {
namespace {

// "@Language PAGE..." starts a language; every line after it is one set, its names split by
// "|". The names are those of documents, photos and folders, as people name them.
const char kNameSets[] = R"(
@Japanese CP932
日本語のファイル.txt|新しいテキスト ドキュメント.txt|請求書_二〇二六年.txt
会議資料.pptx
見積書.xlsx|納品書.pdf
写真/旅行/京都の紅葉.jpg|写真/旅行/富士山.jpg|写真/家族.jpg|写真/誕生日ケーキ.jpg
新しいフォルダー/
議事録_第3回.docx|議事録_第4回.docx
ゲーム/セーブデータ.dat|ゲーム/説明書.txt|ゲーム/設定.ini
履歴書.doc
お知らせ.txt|申込書.pdf|地図.png
卒業論文_最終版.docx|参考文献.txt|図表/グラフ1.png|図表/グラフ2.png|要旨.txt
音楽/さくら.mp3|音楽/ありがとう.mp3
社員名簿.xlsx
プレゼンテーション.pptx|原稿.txt|発表用メモ.txt
東京支社/売上報告.xlsx|大阪支社/売上報告.xlsx|名古屋支社/売上報告.xlsx|福岡支社/売上報告.xlsx
マニュアル.pdf|インストール手順.txt
夏休みの宿題.docx
料理レシピ/カレーライス.txt|料理レシピ/肉じゃが.txt|料理レシピ/味噌汁.txt|料理レシピ/お好み焼き.txt|料理レシピ/唐揚げ.txt
契約書（署名済み）.pdf|覚書.pdf
画像素材/背景.png|画像素材/アイコン.png|画像素材/ボタン.png
領収書.pdf|交通費精算.xlsx
@SimplifiedChinese CP936
新建文本文档.txt
工作报告.docx|会议纪要.docx
照片/北京/天安门.jpg|照片/北京/长城.jpg|照片/上海/外滩.jpg
财务报表_2023年.xlsx
毕业论文.doc|参考资料.pdf|开题报告.doc|致谢.txt
新建文件夹/
合同.pdf|发票.pdf
课件/第一章 绪论.ppt|课件/第二章 基础知识.ppt|课件/第三章 实验.ppt|课件/习题答案.doc|课件/考试大纲.doc
简历.docx
产品说明书.pdf|安装指南.txt|常见问题.txt
音乐/月亮代表我的心.mp3|音乐/甜蜜蜜.mp3
项目计划书.docx|预算表.xlsx|进度安排.xlsx|人员名单.xlsx
通知.txt
学生成绩单.xls|班级名单.xls|课程表.xls
软件/安装程序.exe|软件/使用说明.txt
图片素材/背景图.png|图片素材/图标.png|图片素材/按钮.png|图片素材/标志.png|图片素材/横幅.png
年终总结.docx|述职报告.docx
员工手册.pdf
设计图纸/一楼平面图.dwg|设计图纸/二楼平面图.dwg|设计图纸/立面图.dwg
数据备份/客户资料.xlsx|数据备份/销售记录.xlsx|数据备份/库存清单.xlsx|数据备份/供应商.xlsx
@TraditionalChinese CP950
新增文字文件.txt
工作報告.docx|會議記錄.docx
照片/台北/一零一大樓.jpg|照片/台北/故宮博物院.jpg|照片/高雄/愛河.jpg
財務報表_民國一一二年.xlsx
畢業論文.doc|參考資料.pdf|研究計畫.doc|謝誌.txt
新增資料夾/
合約書.pdf|發票.pdf
講義/第一章 緒論.ppt|講義/第二章 基礎概念.ppt|講義/第三章 實驗設計.ppt|講義/習題解答.doc|講義/考試範圍.doc
履歷表.docx
產品說明書.pdf|安裝說明.txt|常見問題.txt
音樂/月亮代表我的心.mp3|音樂/甜蜜蜜.mp3
專案企劃書.docx|預算表.xlsx|進度表.xlsx|人員名單.xlsx
公告.txt
學生成績單.xls|班級名冊.xls|課程表.xls
軟體/安裝程式.exe|軟體/使用說明.txt
圖片素材/背景圖.png|圖片素材/圖示.png|圖片素材/按鈕.png|圖片素材/標誌.png|圖片素材/橫幅.png
年終總結.docx|工作檢討.docx
員工手冊.pdf
設計圖/一樓平面圖.dwg|設計圖/二樓平面圖.dwg|設計圖/立面圖.dwg
備份/客戶資料.xlsx|備份/銷售紀錄.xlsx|備份/庫存清單.xlsx|備份/廠商名單.xlsx
@Korean CP949
새 텍스트 문서.txt
회의록.hwp|업무 보고서.docx
사진/제주도/한라산.jpg|사진/제주도/성산일출봉.jpg|사진/서울/경복궁.jpg
재무제표_2023년.xlsx
졸업논문.hwp|참고문헌.txt|연구계획서.hwp|감사의 글.txt
새 폴더/
계약서.pdf|영수증.pdf
강의자료/1장 서론.ppt|강의자료/2장 기초.ppt|강의자료/3장 실험.ppt|강의자료/연습문제 해답.hwp|강의자료/시험 범위.hwp
이력서.docx
제품 설명서.pdf|설치 안내.txt|자주 묻는 질문.txt
음악/아리랑.mp3|음악/사랑해요.mp3
사업계획서.hwp|예산안.xlsx|일정표.xlsx|직원 명단.xlsx
공지사항.txt
성적표.xls|학생 명단.xls|시간표.xls
프로그램/설치.exe|프로그램/사용법.txt
이미지/배경.png|이미지/아이콘.png|이미지/버튼.png|이미지/로고.png|이미지/배너.png
연말 정산.xlsx|근무 평가.docx
사원 수첩.pdf
도면/1층 평면도.dwg|도면/2층 평면도.dwg|도면/입면도.dwg
백업/고객 정보.xlsx|백업/판매 기록.xlsx|백업/재고 목록.xlsx|백업/거래처.xlsx
@Russian CP866 CP1251 KOI8-R
Новый текстовый документ.txt
Отчёт за квартал.docx|Протокол собрания.docx
Фото/Москва/Красная площадь.jpg|Фото/Москва/Кремль.jpg|Фото/Питер/Эрмитаж.jpg
Бухгалтерия_2023.xlsx
Дипломная работа.doc|Список литературы.txt|Введение.doc|Заключение.doc
Новая папка/
Договор.pdf|Счёт-фактура.pdf
Лекции/Глава 1. Введение.doc|Лекции/Глава 2. Основы.doc|Лекции/Глава 3. Практика.doc|Лекции/Ответы к задачам.doc|Лекции/Вопросы к экзамену.doc
Резюме.docx
Инструкция по установке.pdf|Описание.txt|Часто задаваемые вопросы.txt
Музыка/Калинка.mp3|Музыка/Катюша.mp3
Бизнес-план.docx|Бюджет.xlsx|График работ.xlsx|Сотрудники.xlsx
Объявление.txt
Оценки студентов.xls|Список группы.xls|Расписание.xls
Программа/Установка.exe|Программа/Прочти меня.txt
Картинки/Фон.png|Картинки/Значок.png|Картинки/Кнопка.png|Картинки/Логотип.png|Картинки/Баннер.png
Годовой отчёт.docx|Служебная записка.docx
Руководство пользователя.pdf
Чертежи/План первого этажа.dwg|Чертежи/План второго этажа.dwg|Чертежи/Фасад.dwg
Архив/Клиенты.xlsx|Архив/Продажи.xlsx|Архив/Склад.xlsx|Архив/Поставщики.xlsx
@Ukrainian CP1251 KOI8-U
Новий текстовий документ.txt
Звіт за квартал.docx|Протокол зборів.docx
Фото/Київ/Хрещатик.jpg|Фото/Київ/Софійський собор.jpg|Фото/Львів/Ратуша.jpg
Бухгалтерія_2023.xlsx
Дипломна робота.doc|Список літератури.txt|Вступ.doc|Висновки.doc
Нова папка/
Договір.pdf|Рахунок-фактура.pdf
Лекції/Розділ 1. Вступ.doc|Лекції/Розділ 2. Основи.doc|Лекції/Розділ 3. Практика.doc|Лекції/Відповіді до задач.doc|Лекції/Питання до іспиту.doc
Резюме.docx
Інструкція з встановлення.pdf|Опис.txt|Поширені запитання.txt
Музика/Червона рута.mp3|Музика/Щедрик.mp3
Бізнес-план.docx|Бюджет.xlsx|Графік робіт.xlsx|Працівники.xlsx
Оголошення.txt
Оцінки студентів.xls|Список групи.xls|Розклад.xls
Програма/Встановлення.exe|Програма/Прочитай мене.txt
Малюнки/Фон.png|Малюнки/Значок.png|Малюнки/Кнопка.png|Малюнки/Логотип.png|Малюнки/Банер.png
Річний звіт.docx|Службова записка.docx
Посібник користувача.pdf
Креслення/План першого поверху.dwg|Креслення/План другого поверху.dwg|Креслення/Фасад.dwg
Архів/Клієнти.xlsx|Архів/Продажі.xlsx|Архів/Склад.xlsx|Архів/Постачальники.xlsx
@Greek CP737 CP1253
Νέο έγγραφο κειμένου.txt
Αναφορά τριμήνου.docx|Πρακτικά συνέλευσης.docx
Φωτογραφίες/Αθήνα/Ακρόπολη.jpg|Φωτογραφίες/Αθήνα/Πλάκα.jpg|Φωτογραφίες/Κρήτη/Κνωσός.jpg
Λογιστικά_2023.xlsx
Διπλωματική εργασία.doc|Βιβλιογραφία.txt|Εισαγωγή.doc|Συμπεράσματα.doc
Νέος φάκελος/
Συμβόλαιο.pdf|Τιμολόγιο.pdf
Διαλέξεις/Κεφάλαιο 1.doc|Διαλέξεις/Κεφάλαιο 2.doc|Διαλέξεις/Κεφάλαιο 3.doc|Διαλέξεις/Λύσεις ασκήσεων.doc|Διαλέξεις/Ερωτήσεις εξετάσεων.doc
Βιογραφικό.docx
Οδηγίες εγκατάστασης.pdf|Περιγραφή.txt|Συχνές ερωτήσεις.txt
Μουσική/Ζορμπάς.mp3|Μουσική/Τα παιδιά του Πειραιά.mp3
Επιχειρηματικό σχέδιο.docx|Προϋπολογισμός.xlsx|Χρονοδιάγραμμα.xlsx|Προσωπικό.xlsx
Ανακοίνωση.txt
Βαθμολογίες.xls|Κατάλογος τάξης.xls|Πρόγραμμα.xls
Πρόγραμμα/Εγκατάσταση.exe|Πρόγραμμα/Διάβασέ με.txt
Εικόνες/Φόντο.png|Εικόνες/Εικονίδιο.png|Εικόνες/Κουμπί.png|Εικόνες/Λογότυπο.png|Εικόνες/Πανό.png
Ετήσια έκθεση.docx|Υπηρεσιακό σημείωμα.docx
Εγχειρίδιο χρήστη.pdf
Σχέδια/Κάτοψη ισογείου.dwg|Σχέδια/Κάτοψη ορόφου.dwg|Σχέδια/Όψη.dwg
Αρχείο/Πελάτες.xlsx|Αρχείο/Πωλήσεις.xlsx|Αρχείο/Αποθήκη.xlsx|Αρχείο/Προμηθευτές.xlsx
@Turkish CP857 CP1254
Yeni Klasör/
Çeyrek raporu.docx|Toplantı tutanağı.docx
Fotoğraflar/İstanbul/Ayasofya.jpg|Fotoğraflar/İstanbul/Galata Kulesi.jpg|Fotoğraflar/Kapadokya/Balon turu.jpg
Muhasebe_2023_ödemeler.xlsx
Bitirme tezi.doc|Kaynakça.txt|Giriş.doc|Sonuç ve öneriler.doc
Yeni metin belgesi (şablon).txt
Sözleşme.pdf|Fatura_Şubat.pdf
Dersler/Bölüm 1 Giriş.doc|Dersler/Bölüm 2 Temeller.doc|Dersler/Bölüm 3 Uygulama.doc|Dersler/Alıştırma cevapları.doc|Dersler/Sınav soruları.doc
Özgeçmiş.docx
Kurulum kılavuzu.pdf|Açıklama.txt|Sıkça sorulan sorular.txt
Müzik/Üsküdar'a gider iken.mp3|Müzik/Çanakkale türküsü.mp3
İş planı.docx|Bütçe.xlsx|İş takvimi.xlsx|Çalışanlar.xlsx
Duyuru_önemli.txt
Öğrenci notları.xls|Sınıf listesi.xls|Ders programı.xls
Program/Kurulum.exe|Program/Beni oku_ilk önce.txt
Resimler/Arka plan.png|Resimler/Simge_küçük.png|Resimler/Düğme.png|Resimler/Logo_büyük.png|Resimler/Afiş.png
Yıllık rapor.docx|İç yazışma.docx
Kullanıcı kılavuzu.pdf
Çizimler/Zemin kat planı.dwg|Çizimler/Birinci kat planı.dwg|Çizimler/Cephe görünüşü.dwg
Arşiv/Müşteriler.xlsx|Arşiv/Satışlar.xlsx|Arşiv/Depo.xlsx|Arşiv/Tedarikçiler.xlsx
@Polish CP852 CP1250
Nowy dokument tekstowy_źródło.txt
Sprawozdanie kwartalne.docx|Protokół zebrania.docx
Zdjęcia/Kraków/Wawel.jpg|Zdjęcia/Kraków/Sukiennice.jpg|Zdjęcia/Gdańsk/Żuraw.jpg
Księgowość_2023.xlsx
Praca magisterska.doc|Bibliografia_źródła.txt|Wstęp.doc|Zakończenie.doc
Nowy folder_ważne/
Umowa_zlecenie.pdf|Faktura_wrzesień.pdf
Wykłady/Rozdział 1 Wprowadzenie.doc|Wykłady/Rozdział 2 Podstawy.doc|Wykłady/Rozdział 3 Ćwiczenia.doc|Wykłady/Odpowiedzi do zadań.doc|Wykłady/Pytania egzaminacyjne.doc
Życiorys.docx
Instrukcja obsługi.pdf|Opis_urządzenia.txt|Często zadawane pytania.txt
Muzyka/Szła dzieweczka.mp3|Muzyka/Hej sokoły.mp3
Biznesplan_wstępny.docx|Budżet.xlsx|Harmonogram prac.xlsx|Pracownicy_lista płac.xlsx
Ogłoszenie.txt
Oceny uczniów.xls|Lista klasy.xls|Plan lekcji_środa.xls
Program/Instalacja.exe|Program/Przeczytaj_mnie_najpierw_ważne.txt
Obrazki/Tło.png|Obrazki/Ikona_mała.png|Obrazki/Przycisk.png|Obrazki/Logo_duże.png|Obrazki/Baner_główny.png
Raport roczny_końcowy.docx|Notatka służbowa.docx
Podręcznik użytkownika.pdf
Rysunki/Rzut parteru.dwg|Rysunki/Rzut piętra.dwg|Rysunki/Elewacja_północna.dwg
Archiwum/Klienci_łódź.xlsx|Archiwum/Sprzedaż.xlsx|Archiwum/Magazyn_stan.xlsx|Archiwum/Dostawcy_część.xlsx
@Czech CP852 CP1250
Nový textový dokument.txt
Čtvrtletní zpráva.docx|Zápis ze schůze.docx
Fotky/Praha/Karlův most.jpg|Fotky/Praha/Hradčany.jpg|Fotky/Brno/Špilberk.jpg
Účetnictví_2023.xlsx
Diplomová práce.doc|Seznam literatury.txt|Úvod.doc|Závěr.doc
Nová složka/
Smlouva o dílo.pdf|Faktura_září.pdf
Přednášky/Kapitola 1 Úvod.doc|Přednášky/Kapitola 2 Základy.doc|Přednášky/Kapitola 3 Cvičení.doc|Přednášky/Řešení úloh.doc|Přednášky/Otázky ke zkoušce.doc
Životopis.docx
Návod k instalaci.pdf|Popis zařízení.txt|Časté dotazy.txt
Hudba/Škoda lásky.mp3|Hudba/Holubí dům.mp3
Podnikatelský plán.docx|Rozpočet.xlsx|Harmonogram prací.xlsx|Zaměstnanci.xlsx
Oznámení.txt
Známky žáků.xls|Seznam třídy.xls|Rozvrh hodin.xls
Program/Instalace.exe|Program/Přečti mě.txt
Obrázky/Pozadí.png|Obrázky/Ikona.png|Obrázky/Tlačítko.png|Obrázky/Logo.png|Obrázky/Banner_hlavní.png
Výroční zpráva.docx|Služební poznámka.docx
Uživatelská příručka.pdf
Výkresy/Půdorys přízemí.dwg|Výkresy/Půdorys patra.dwg|Výkresy/Pohled_severní.dwg
Archiv/Zákazníci.xlsx|Archiv/Prodeje.xlsx|Archiv/Sklad_stav.xlsx|Archiv/Dodavatelé.xlsx
@German CP850 CP1252
Neues Textdokument_Übersicht.txt
Quartalsbericht_März.docx|Sitzungsprotokoll_Geschäftsführung.docx
Fotos/München/Frauenkirche.jpg|Fotos/München/Englischer Garten.jpg|Fotos/Köln/Dom.jpg
Buchführung_2023.xlsx
Diplomarbeit_Endfassung.doc|Literaturverzeichnis.txt|Einführung.doc|Schlussfolgerungen_für_später.doc
Neuer Ordner_Größe/
Kaufvertrag_Wohnung.pdf|Rechnung_Müller.pdf
Vorlesungen/Kapitel 1 Einführung.doc|Vorlesungen/Kapitel 2 Grundlagen.doc|Vorlesungen/Kapitel 3 Übungen.doc|Vorlesungen/Lösungen.doc|Vorlesungen/Prüfungsfragen.doc
Lebenslauf_Jürgen.docx
Bedienungsanleitung_Gerät.pdf|Beschreibung.txt|Häufige Fragen.txt
Musik/Über den Wolken.mp3|Musik/Schöne Grüße.mp3
Geschäftsplan.docx|Haushalt.xlsx|Zeitplan_Bauarbeiten.xlsx|Mitarbeiter_Gehälter.xlsx
Aushang_Kündigung.txt
Schülernoten.xls|Klassenliste.xls|Stundenplan_Dienstag.xls
Programm/Installation.exe|Programm/Lies mich_zuerst_wichtig_für_alle.txt
Bilder/Hintergrund.png|Bilder/Symbol_groß.png|Bilder/Schaltfläche.png|Bilder/Logo.png|Bilder/Banner_Straße.png
Jahresbericht_Geschäftsjahr.docx|Aktennotiz.docx
Benutzerhandbuch_Übersicht.pdf
Zeichnungen/Grundriss Erdgeschoß.dwg|Zeichnungen/Grundriss Obergeschoß.dwg|Zeichnungen/Ansicht Süd.dwg
Archiv/Kunden_Düsseldorf.xlsx|Archiv/Verkäufe.xlsx|Archiv/Lager.xlsx|Archiv/Lieferanten_Österreich.xlsx
@French CP850 CP1252
Nouveau document texte_été.txt
Rapport trimestriel_février.docx|Procès-verbal de réunion.docx
Photos/Paris/Tour Eiffel.jpg|Photos/Paris/Notre-Dame_cathédrale.jpg|Photos/Nice/Promenade des Anglais_été.jpg
Comptabilité_2023.xlsx
Mémoire de fin d'études.doc|Bibliographie.txt|Introduction générale.doc|Conclusion.doc
Nouveau dossier_données/
Contrat de location.pdf|Facture_décembre.pdf
Cours/Chapitre 1 Généralités.doc|Cours/Chapitre 2 Éléments de base.doc|Cours/Chapitre 3 Exercices.doc|Cours/Corrigés.doc|Cours/Questions d'examen.doc
Curriculum vitæ.docx
Mode d'emploi_appareil électrique.pdf|Description.txt|Foire aux questions_réponses.txt
Musique/La Vie en rose.mp3|Musique/Je ne regrette rien_Édith Piaf.mp3
Plan d'affaires_prévisionnel.docx|Budget.xlsx|Calendrier des travaux_été.xlsx|Employés.xlsx
Avis aux élèves.txt
Notes des élèves.xls|Liste de la classe.xls|Emploi du temps_récréation.xls
Logiciel/Installation.exe|Logiciel/Lisez-moi_d'abord_très_important.txt
Images/Arrière-plan.png|Images/Icône.png|Images/Bouton.png|Images/Logo.png|Images/Bannière.png
Rapport annuel_exercice écoulé.docx|Note de service.docx
Manuel de l'utilisateur_français.pdf
Plans/Rez-de-chaussée.dwg|Plans/Premier étage.dwg|Plans/Façade.dwg
Archives/Clients_Orléans.xlsx|Archives/Ventes.xlsx|Archives/Entrepôt.xlsx|Archives/Fournisseurs_Québec.xlsx
)";

// One "@" block of kNameSets. The test crosses pages with sets, so Russian, with 3 pages and 20
// sets, makes 60 trials, and Japanese, with one page and 20 sets, makes 20.
struct Language {
  std::string name;
  // Passed to iconv_open as they stand, so each must be a page name that iconv knows.
  std::vector<std::string> pages;
  // One inner vector for each line of the block, holding the names of one imagined archive in
  // UTF-8. The parser puts at least one name in each, which lets the test read element 0 without
  // asking.
  std::vector<std::vector<std::string>> sets;
};

// Reads kNameSets line by line, with out.back() as the only state: an "@" line opens a language
// and each later line adds a set to it. A set line ahead of the first "@" line would have no
// language to go to, so the text must begin with a language.
std::vector<Language> Languages() {
  std::vector<Language> out;
  std::istringstream in(kNameSets);
  for (std::string line; std::getline(in, line);) {
    // The raw string starts with a line break right after its opening parenthesis, so the first
    // line read is empty. Taken as a set, it would reach out.back() while out still holds no
    // language.
    if (line.empty()) continue;
    if (line[0] == '@') {
      std::istringstream words(line.substr(1));
      // The language is added before its fields are read, so that this line and the set lines
      // after it all fill the same out.back().
      out.emplace_back();
      words >> out.back().name;
      // Whatever words follow the name are pages: "@Russian CP866 CP1251 KOI8-R" gives the name
      // "Russian" and three pages. A new page is tested just by adding it to the "@" line,
      // provided it can hold all the characters of that language's names.
      for (std::string page; words >> page;) out.back().pages.push_back(page);
      continue;
    }
    std::vector<std::string> names;
    // The loop has no condition of its own because the last name has no bar after it: the end is
    // known only once that name has been cut out and stored. For "a|bc" the first round finds the
    // bar at 1 and stores "a"; the second starts at 2, finds no bar, stores "bc" and leaves.
    for (size_t at = 0;;) {
      const size_t bar = line.find('|', at);
      // Without a further bar the length is npos - at, which substr cuts down to the rest of the
      // line. Two bars in a row or one at the line's end would give an empty name, which the test
      // cannot take, since it looks at the last byte of each name.
      names.push_back(line.substr(at, bar - at));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    out.back().sets.push_back(names);
  }
  return out;
}

// The name in the page, as its system stores it (glibc's iconv as the oracle).
std::string Encode(const std::string& utf8, const std::string& page) {
  // The target page comes first and the source second. No "//TRANSLIT" is added to the page, so a
  // character is not swapped for a similar one on request, which would make the stored bytes stand
  // for another name.
  iconv_t cd = iconv_open(page.c_str(), "UTF-8");
  // An unknown page is reported as -1 cast to iconv_t, not as null, hence the comparison.
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << page;
  // Four output bytes for each input byte is more than these pages need, so the conversion does
  // not stop for lack of room: a kanji of 3 UTF-8 bytes gets 12 and takes 2 in CP932, and a
  // Cyrillic letter of 2 bytes gets 8 and takes 1 in CP866.
  std::string out(utf8.size() * 4, '\0');
  // iconv wants a pointer to non-const input although it only reads the text. It moves this
  // pointer along, so src is a variable apart from the string.
  char* src = const_cast<char*>(utf8.data());
  size_t left = utf8.size();
  char* dst = out.data();
  size_t room = out.size();
  // Moves src and dst forward and lowers left and room by the bytes used. The result is -1 when
  // the conversion stops early, as at a character that the page does not have.
  const size_t r = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  // A name that the page cannot hold fails here, with the name and the page in the message, so a
  // slip in kNameSets is not mistaken for a wrong detection.
  EXPECT_NE(r, static_cast<size_t>(-1)) << utf8 << " in " << page;
  // room is now what was left unused. "Ж.txt" has 6 bytes in UTF-8, so the buffer has 24; CP866
  // takes 5, room ends at 19, and 24 - 19 leaves the 5 bytes written. Without the cut the zero
  // bytes behind them would count as part of the name.
  out.resize(out.size() - room);
  return out;
}

// Each set is encoded in each page of its language and given to DecideNames, and the displayed
// names must equal the originals. Two limits apply: a set of three names or more must come out
// right, while sets of one or two names may fail as long as 95 percent of the language's trials
// succeed.
TEST(NameDetection, RealNameSetsOfTwelveLanguagesReadBackInEveryPageTheyAreWrittenIn) {
  std::ostringstream summary;
  for (const Language& language : Languages()) {
    // Counted over all pages of the language together, so one weak page can use up the whole
    // allowance of 5 percent.
    int right = 0, total = 0;
    std::string wrongs;
    for (const std::string& page : language.pages) {
      for (const std::vector<std::string>& set : language.sets) {
        std::vector<std::string> stored;
        for (const std::string& name : set) stored.push_back(Encode(name, page));
        // One record per name, in the order of the set. The comparison below relies on that order,
        // matching decided[i] with set[i].
        std::vector<names::NameFacts> facts(stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
          facts[i].stored = stored[i];
          // The same for every name, so that what differs between trials is the names' bytes and
          // has_data.
          facts[i].host = 0;
          // A name ending in "/" is a folder and has no data. Looking at the encoded byte is
          // enough, because the second byte of a character in the double-byte pages used here
          // starts at 0x40 or above and so cannot be "/", which is 0x2F.
          facts[i].has_data = stored[i].back() != '/';
        }
        std::string chosen;
        // The whole set goes in with one call, so that its names can be judged together. The page
        // it was written in is not passed; chosen receives the page picked and serves only the
        // messages.
        const std::vector<names::EntryName> decided = names::DecideNames(facts, "", &chosen);
        bool ok = true;
        // One wrong name makes the whole set wrong. The texts are compared, not the pages:
        // "München" written in CP1252 but read as CP1250 would still count as right, since "ü" is
        // 0xFC in both.
        for (size_t i = 0; i < set.size(); ++i) ok = ok && decided[i].display == set[i];
        ++total;
        if (ok) {
          ++right;
          continue;
        }
        // Quotes the first name of the set as a sample, even when a later name is the one that
        // differs. The line break in front puts each failed set on its own line under the
        // language's count.
        wrongs += "\n  " + page + " read as " + chosen + ": " + decided[0].display;
        // Three names or more say enough to be read right every time.
        EXPECT_LT(set.size(), 3u) << language.name << " in " << page << " read as " << chosen
                                  << ": " << set[0] << " became " << decided[0].display;
      }
    }
    // Sets that failed within the allowance are listed too, so a drop in quality shows before it
    // reaches the limit.
    summary << language.name << ": " << right << " of " << total << " sets" << wrongs << "\n";
    // Multiplied out to stay in whole numbers, with no rounding. Of 60 trials 57 are enough (5700
    // against 5700) and 56 are not (5600); of 40 it takes 38, and of 20 it takes 19.
    EXPECT_GE(right * 100, total * 95) << language.name << wrongs;
  }
  // Printed whether or not the test passes, because the messages attached to the expectations
  // appear only when one fails.
  std::cout << summary.str();
}

}  // namespace
}  // namespace tarvil
