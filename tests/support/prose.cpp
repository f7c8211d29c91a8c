/*
 * Holds one fixed paragraph for each listed language, so that a test can run the same kind of text
 * through many languages in one loop. The paragraphs tell roughly the same scene: a train leaves
 * in the morning, a woman reads, fog covers the fields and nobody speaks until the conductor wants
 * the tickets. Results for two languages therefore differ by spelling and script more than by
 * subject or length. The table is constant, hidden in the unnamed namespace, and leaves it only as
 * the read-only span from AlphabeticProse, so no caller can alter what another one sees.
 */
#include "support/prose.h"

namespace qavlexo::test {
namespace {

// Neighbouring string literals are joined with nothing between them, so the space at a break must
// stand at the end of one piece or the start of the next, as in "hereinkam und" before " höflich";
// without it two words would fuse. No text contains & or <, so each can go to DrawText as markup
// without escaping. Outside English, Dutch and Uzbek in Latin script the texts contain letters
// beyond ASCII, which take several bytes in UTF-8, so a byte length is not a character count. The
// only digits are those of 7:45 in the English text.
constexpr Prose kProse[] = {
    {QAVLEXO_LANGUAGE_ENGLISH, "en",
     "The morning train left the station at 7:45, and the old woman by the window began to read her newspaper. "
     "Outside, the fields were still covered with fog. Nobody spoke until the conductor came in and asked quietly "
     "for the tickets, just before the bridge."},
    {QAVLEXO_LANGUAGE_FRENCH, "fr",
     "Le train du matin a quitté la gare à huit heures, et la vieille dame près de la fenêtre a commencé à lire "
     "son journal. Dehors, les champs étaient encore couverts de brouillard. Personne n'a parlé jusqu'à ce que le "
     "contrôleur demande les billets au garçon."},
    {QAVLEXO_LANGUAGE_GERMAN, "de",
     "Der Morgenzug verließ den Bahnhof um acht Uhr, und die alte Frau am Fenster begann ihre Zeitung zu lesen. "
     "Draußen lag noch Nebel über den Feldern. Niemand sprach, bis der Schaffner kurz vor der Brücke hereinkam und"
     " höflich nach den Fahrkarten für später fragte."},
    {QAVLEXO_LANGUAGE_ITALIAN, "it",
     "Il treno del mattino lasciò la stazione alle otto, e la vecchia signora vicino al finestrino cominciò a "
     "leggere il giornale. Fuori, i campi erano ancora coperti di nebbia. Nessuno parlò più finché il controllore "
     "non chiese i biglietti, prima della città."},
    {QAVLEXO_LANGUAGE_SPANISH, "es",
     "El tren de la mañana salió de la estación a las ocho, y la anciana junto a la ventana empezó a leer su "
     "periódico. Fuera, los campos todavía estaban cubiertos de niebla. Nadie habló hasta que el revisor entró y "
     "pidió los billetes, poco después del túnel."},
    {QAVLEXO_LANGUAGE_PORTUGUESE, "pt",
     "O comboio da manhã saiu da estação às oito horas, e a senhora junto à janela começou a ler o seu jornal. Lá "
     "fora, os campos ainda estavam cobertos de nevoeiro. Ninguém falou até que o revisor entrou e pediu os "
     "bilhetes aos três irmãos."},
    {QAVLEXO_LANGUAGE_DUTCH, "nl",
     "De ochtendtrein verliet het station om acht uur, en de oude vrouw bij het raam begon haar krant te lezen. "
     "Buiten lagen de velden nog in de mist. Niemand zei iets totdat de conducteur binnenkwam en vlak voor de brug"
     " vriendelijk om de kaartjes vroeg."},
    {QAVLEXO_LANGUAGE_DANISH, "da",
     "Morgentoget forlod stationen klokken otte, og den gamle kvinde ved vinduet begyndte at læse sin avis. "
     "Udenfor lå markerne stadig dækket af tåge. Ingen sagde noget, før konduktøren kom ind og bad om billetterne "
     "lige før broen."},
    {QAVLEXO_LANGUAGE_NORWEGIAN, "no",
     "Morgentoget forlot stasjonen klokken åtte, og den gamle kvinnen ved vinduet begynte å lese avisen sin. Ute "
     "lå jordene fortsatt dekket av tåke. Ingen sa noe før konduktøren kom inn og ba om billettene, like ved den "
     "nærmeste broen."},
    {QAVLEXO_LANGUAGE_FINNISH, "fi",
     "Aamujuna lähti asemalta kello kahdeksan, ja vanha nainen alkoi lukea lehteään ikkunan ääressä. Ulkona pellot"
     " olivat yhä sumun peitossa. Kukaan ei puhunut ennen kuin konduktööri tuli sisään ja pyysi liput juuri ennen "
     "siltaa."},
    {QAVLEXO_LANGUAGE_SWEDISH, "sv",
     "Morgontåget lämnade stationen klockan åtta, och den gamla kvinnan vid fönstret började läsa sin tidning. Ute"
     " låg fälten fortfarande i dimma. Ingen sade något förrän konduktören kom in och bad om biljetterna strax "
     "före bron."},
    {QAVLEXO_LANGUAGE_ESTONIAN, "et",
     "Hommikune rong väljus jaamast kell kaheksa ja vana naine hakkas akna juures ajalehte lugema. Väljas olid "
     "põllud ikka veel udu sees. Keegi ei öelnud sõnagi, kuni konduktor tuli sisse ja küsis pileteid, just enne "
     "silda."},
    {QAVLEXO_LANGUAGE_HUNGARIAN, "hu",
     "A reggeli vonat nyolc órakor indult el az állomásról, és az idős asszony az ablak mellett újságot kezdett "
     "olvasni. Odakint a mezőket még sűrű köd borította. Senki sem szólt, amíg a kalauz be nem jött, és a híd "
     "előtt el nem kérte a jegyeket."},
    {QAVLEXO_LANGUAGE_LATVIAN, "lv",
     "Rīta vilciens atgāja no stacijas pulksten astoņos, un vecā sieviete pie loga sāka lasīt savu avīzi. Laukā "
     "tīrumus vēl klāja bieza migla. Neviens nerunāja, līdz ienāca konduktors un tieši pirms tilta klusi palūdza "
     "biļetes."},
    {QAVLEXO_LANGUAGE_LITHUANIAN, "lt",
     "Rytinis traukinys išvyko iš stoties aštuntą valandą, o sena moteris prie lango pradėjo skaityti laikraštį. "
     "Lauke pievas vis dar dengė tirštas rūkas. Niekas nekalbėjo, kol atėjo konduktorius ir prieš pat tiltą tyliai"
     " paprašė bilietų."},
    {QAVLEXO_LANGUAGE_POLISH, "pl",
     "Poranny pociąg odjechał ze stacji o ósmej, a starsza kobieta przy oknie zaczęła czytać gazetę. Na zewnątrz "
     "pola wciąż były pokryte gęstą mgłą. Nikt się nie odzywał, dopóki konduktor nie wszedł i tuż przed mostem nie"
     " poprosił o bilety."},
    {QAVLEXO_LANGUAGE_TURKISH, "tr",
     "Sabah treni saat sekizde istasyondan ayrıldı ve pencerenin yanındaki yaşlı kadın gazetesini okumaya başladı."
     " Dışarıda tarlalar yoğun bir sisle örtülüydü. Kondüktör içeri girip köprüden hemen önce biletleri isteyene "
     "kadar kimse konuşmadı."},
    {QAVLEXO_LANGUAGE_CZECH, "cs",
     "Ranní vlak odjel z nádraží v osm hodin a stará žena u okna začala číst noviny. Venku byla pole ještě "
     "zahalená hustou mlhou. Nikdo nepromluvil, dokud nepřišel průvodčí a těsně před mostem tiše nepožádal o "
     "jízdenky."},
    {QAVLEXO_LANGUAGE_RUSSIAN, "ru",
     "Утренний поезд отошёл от станции в восемь часов, и пожилая женщина у окна начала читать газету. Поля за "
     "окном были покрыты густым туманом. Никто не разговаривал, пока не вошёл проводник и перед самым мостом не "
     "попросил предъявить билеты."},
    {QAVLEXO_LANGUAGE_UKRAINIAN, "uk",
     "Ранковий потяг вирушив зі станції о восьмій годині, і літня жінка біля вікна почала читати свою газету. "
     "Надворі поля ще вкривав густий туман. Ніхто не розмовляв, доки не зайшов провідник і перед самим мостом тихо"
     " не попросив квитки."},
    {QAVLEXO_LANGUAGE_KAZAKH, "kk",
     "Таңғы пойыз станциядан сағат сегізде шықты, ал терезе жанындағы қарт әйел газетін оқи бастады. Далада "
     "егістікті әлі қалың тұман басып тұрды. Жолсерік кіріп, көпірдің алдында билет сұрағанша ешкім үндемеді."},
    {QAVLEXO_LANGUAGE_UZBEK_LATIN, "uz-latn",
     "Ertalabki poyezd soat sakkizda bekatdan yurib ketdi va deraza yonidagi keksa ayol gazeta varaqlay boshladi. "
     "Tashqarida dalalarni hali ham qalin tuman qoplagan edi. Nazoratchi kirib, chiptalarni tekshirguncha hech kim"
     " gapirmadi."},
    {QAVLEXO_LANGUAGE_UZBEK_CYRILLIC, "uz-cyrl",
     "Эрталабки поезд соат саккизда бекатдан жўнади ва дераза ёнидаги кекса аёл газета ўқий бошлади. Ташқарида "
     "далаларни ҳали ҳам қалин туман қоплаган эди. Назоратчи кириб, чипталарни сўрагунча ҳеч ким оғиз очмади."},
};

}  // namespace

// The span takes its length from the array's type, so a new entry reaches every loop over it with
// no count to update. Nothing is copied: the span, the tags and the texts refer to static data
// that lasts as long as the program, so callers may keep them. Entries come in the order of the
// table, beginning with English. Uzbek has two entries, one for each script, so the first two
// letters of a tag do not identify an entry; the whole tag or the language value does.
std::span<const Prose> AlphabeticProse() { return kProse; }

}  // namespace qavlexo::test
