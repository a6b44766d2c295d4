<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Quelmark</source>
        <translation>Quelmark Hakkında</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Sürüm %1</translation>
    </message>
    <message>
        <source>Quelmark is free software: you may use, share and change it under the GNU General Public License, version 3 or any later version (%1).</source>
        <translation>Quelmark özgür bir yazılımdır: onu GNU Genel Kamu Lisansı&apos;nın 3. sürümü ya da daha sonraki herhangi bir sürümü (%1) koşullarıyla kullanabilir, paylaşabilir ve değiştirebilirsiniz.</translation>
    </message>
    <message>
        <source>Read the Licence</source>
        <translation>Lisansı Oku</translation>
    </message>
    <message>
        <source>Home page: %1</source>
        <translation>Ana sayfa: %1</translation>
    </message>
    <message>
        <source>No program opened the address. You can copy it from here: %1</source>
        <translation>Adresi hiçbir program açmadı. Buradan kopyalayabilirsiniz: %1</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Emeği Geçenler</translation>
    </message>
    <message>
        <source>Quelmark is built with the work of these projects, and uses them where they are installed:</source>
        <translation>Quelmark bu projelerin emeğiyle yapılmıştır ve kurulu oldukları yerde onları kullanır:</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Lisans: %1</translation>
    </message>
    <message>
        <source>By %1</source>
        <translation>Hazırlayan: %1</translation>
    </message>
    <message>
        <source>GNU General Public License</source>
        <translation>GNU Genel Kamu Lisansı</translation>
    </message>
</context>
<context>
    <name>AssistantFailure</name>
    <message>
        <source>Rate limited by OpenAI. Retry after %1 seconds.</source>
        <translation>OpenAI istek sınırına ulaşıldı. %1 saniye sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>Rate limited by OpenAI. Please try again shortly.</source>
        <translation>OpenAI istek sınırına ulaşıldı. Lütfen biraz sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>Failed to decode OpenAI response: </source>
        <translation>OpenAI yanıtı çözümlenemedi: </translation>
    </message>
    <message>
        <source>OpenAI server error (status %1).</source>
        <translation>OpenAI sunucu hatası (durum %1).</translation>
    </message>
    <message>
        <source>An unknown error occurred: </source>
        <translation>Bilinmeyen bir hata oluştu: </translation>
    </message>
    <message>
        <source>The OpenAI request URL was invalid.</source>
        <translation>OpenAI istek adresi geçersizdi.</translation>
    </message>
    <message>
        <source>The OpenAI server returned an unexpected response.</source>
        <translation>OpenAI sunucusu beklenmeyen bir yanıt verdi.</translation>
    </message>
    <message>
        <source>The OpenAI API key is missing or invalid.</source>
        <translation>OpenAI API anahtarı eksik ya da geçersiz.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>İstek iptal edildi.</translation>
    </message>
    <message>
        <source>The service did not answer in time. Please try again.</source>
        <translation>Hizmet zamanında yanıt vermedi. Lütfen yeniden deneyin.</translation>
    </message>
    <message>
        <source>The connection to the service failed. Check your internet connection and try again.</source>
        <translation>Hizmetle bağlantı kurulamadı. İnternet bağlantınızı denetleyip yeniden deneyin.</translation>
    </message>
    <message>
        <source>The answer came back empty, so nothing was saved. Please try again.</source>
        <translation>Yanıt boş geldiği için hiçbir şey kaydedilmedi. Lütfen yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>CheckSelectionSection</name>
    <message>
        <source>Shortcut</source>
        <translation>Kısayol</translation>
    </message>
    <message>
        <source>Check Selection</source>
        <translation>Seçimi Denetle</translation>
    </message>
    <message>
        <source>Select text in any application and press the shortcut: Quelmark checks it there.</source>
        <translation>Herhangi bir uygulamada metin seçip kısayola basın: Quelmark onu orada denetler.</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Varsayılanı Kullan</translation>
    </message>
    <message>
        <source>Use Ctrl, Alt or Super with the key.</source>
        <translation>Tuşla birlikte Ctrl, Alt veya Super kullanın.</translation>
    </message>
    <message>
        <source>Press the new combination. Escape cancels, Backspace clears.</source>
        <translation>Yeni tuş birleşimine basın. Escape iptal eder, Geri Silme temizler.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopyalandı</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Komutu kopyala</translation>
    </message>
    <message>
        <source>GNOME: Settings → Keyboard → View and Customise Shortcuts → Custom Shortcuts, then add one with this command.</source>
        <translation>GNOME: Ayarlar → Klavye → Kısayolları Görüntüle ve Özelleştir → Özel Kısayollar, ardından bu komutla yeni bir kısayol ekleyin.</translation>
    </message>
    <message>
        <source>KDE Plasma: System Settings → Shortcuts → Add New → Command or Script, then give it this command and a key.</source>
        <translation>KDE Plasma: Sistem Ayarları → Kısayollar → Yeni Ekle → Komut veya Betik, ardından ona bu komutu ve bir tuş verin.</translation>
    </message>
</context>
<context>
    <name>CheckSelectionShortcut</name>
    <message>
        <source>Press %1 in any application to check the text selected there.</source>
        <translation>Orada seçili metni denetlemek için herhangi bir uygulamada %1 tuşlarına basın.</translation>
    </message>
    <message>
        <source>Another program already uses %1. Record a different combination.</source>
        <translation>%1 başka bir program tarafından zaten kullanılıyor. Farklı bir birleşim kaydedin.</translation>
    </message>
    <message>
        <source>This keyboard has no key for %1. Record a different combination.</source>
        <translation>Bu klavyede %1 için bir tuş yok. Farklı bir birleşim kaydedin.</translation>
    </message>
    <message>
        <source>The desktop has not given this shortcut a key yet. Give it one in the desktop&apos;s keyboard settings.</source>
        <translation>Masaüstü bu kısayola henüz bir tuş atamadı. Masaüstünün klavye ayarlarından bir tuş atayın.</translation>
    </message>
    <message>
        <source>The desktop holds this shortcut: %1. Change it in the desktop&apos;s keyboard settings.</source>
        <translation>Bu kısayol masaüstünde: %1. Masaüstünün klavye ayarlarından değiştirin.</translation>
    </message>
    <message>
        <source>This desktop does not let applications hold a shortcut of their own. Bind this command to a key in its keyboard settings:</source>
        <translation>Bu masaüstü uygulamaların kendi kısayollarını tutmasına izin vermiyor. Bu komutu klavye ayarlarından bir tuşa atayın:</translation>
    </message>
    <message>
        <source>No shortcut is set. Record one to check selected text from any application.</source>
        <translation>Kısayol ayarlanmadı. Herhangi bir uygulamada seçili metni denetlemek için bir kısayol kaydedin.</translation>
    </message>
</context>
<context>
    <name>DateUtils</name>
    <message>
        <source>year ago</source>
        <translation>yıl önce</translation>
    </message>
    <message>
        <source>years ago</source>
        <translation>yıl önce</translation>
    </message>
    <message>
        <source>month ago</source>
        <translation>ay önce</translation>
    </message>
    <message>
        <source>months ago</source>
        <translation>ay önce</translation>
    </message>
    <message>
        <source>week ago</source>
        <translation>hafta önce</translation>
    </message>
    <message>
        <source>weeks ago</source>
        <translation>hafta önce</translation>
    </message>
    <message>
        <source>day ago</source>
        <translation>gün önce</translation>
    </message>
    <message>
        <source>days ago</source>
        <translation>gün önce</translation>
    </message>
    <message>
        <source>hour ago</source>
        <translation>saat önce</translation>
    </message>
    <message>
        <source>hours ago</source>
        <translation>saat önce</translation>
    </message>
    <message>
        <source>minute ago</source>
        <translation>dakika önce</translation>
    </message>
    <message>
        <source>minutes ago</source>
        <translation>dakika önce</translation>
    </message>
    <message>
        <source>second ago</source>
        <translation>saniye önce</translation>
    </message>
    <message>
        <source>seconds ago</source>
        <translation>saniye önce</translation>
    </message>
</context>
<context>
    <name>DesktopSection</name>
    <message>
        <source>Desktop</source>
        <translation>Masaüstü</translation>
    </message>
    <message>
        <source>Run in background</source>
        <translation>Arka planda çalış</translation>
    </message>
    <message>
        <source>Closing the window leaves Quelmark in the tray, ready for Check Selection, and it starts with your session.</source>
        <translation>Pencereyi kapatınca Quelmark, Seçimi Denetle için hazır olarak bildirim alanında kalır ve oturumunuzla birlikte başlar.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons, so Quelmark keeps running out of sight: open it again from the applications menu to bring the window back.</source>
        <translation>Bu masaüstü bildirim alanında simge göstermiyor; Quelmark görünmeden çalışmaya devam eder: pencereyi geri getirmek için onu uygulamalar menüsünden yeniden açın.</translation>
    </message>
</context>
<context>
    <name>DroppedText</name>
    <message>
        <source>“%1” is not a plain-text file.</source>
        <translation>“%1” düz metin dosyası değil.</translation>
    </message>
    <message>
        <source>“%1” could not be read.</source>
        <translation>“%1” okunamadı.</translation>
    </message>
    <message>
        <source>“%1” is not in a text encoding Quelmark can read (UTF-8).</source>
        <translation>“%1”, Quelmark’ın okuyabildiği bir metin kodlamasında (UTF-8) değil.</translation>
    </message>
</context>
<context>
    <name>FailureBanner</name>
    <message>
        <source>Dismiss</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Yeniden Dene</translation>
    </message>
</context>
<context>
    <name>FailureNotice</name>
    <message>
        <source>Enter your OpenAI API key in Settings, or set OPENAI_API_KEY in the environment or in %1 (see the README&apos;s Configuration section).</source>
        <translation>OpenAI API anahtarınızı Ayarlar&apos;a girin ya da OPENAI_API_KEY değerini ortam değişkenlerinde veya %1 dosyasında ayarlayın (README&apos;nin Yapılandırma bölümüne bakın).</translation>
    </message>
</context>
<context>
    <name>IssueReviewView</name>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reddet</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Kabul Et</translation>
    </message>
    <message>
        <source>Accept All</source>
        <translation>Tümünü Kabul Et</translation>
    </message>
    <message>
        <source>Add to Dictionary</source>
        <translation>Sözlüğe Ekle</translation>
    </message>
    <message>
        <source>Keeps “%1” as written, here and in later checks</source>
        <translation>“%1” burada ve sonraki denetimlerde yazıldığı gibi kalır</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Kısayol: %1</translation>
    </message>
</context>
<context>
    <name>KeyboardShortcuts</name>
    <message>
        <source>Anywhere</source>
        <translation>Her yerde</translation>
    </message>
    <message>
        <source>Check the text</source>
        <translation>Metni denetle</translation>
    </message>
    <message>
        <source>Open the settings</source>
        <translation>Ayarları aç</translation>
    </message>
    <message>
        <source>Open the history</source>
        <translation>Geçmişi aç</translation>
    </message>
    <message>
        <source>Show the keyboard shortcuts</source>
        <translation>Klavye kısayollarını göster</translation>
    </message>
    <message>
        <source>Move to the next or the previous control</source>
        <translation>Sonraki ya da önceki denetime geç</translation>
    </message>
    <message>
        <source>Close the topmost screen or sheet</source>
        <translation>En üstteki ekranı ya da sayfayı kapat</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Çık</translation>
    </message>
    <message>
        <source>Text fields</source>
        <translation>Metin alanları</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Geri al</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Yinele</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>Copy the result</source>
        <translation>Sonucu kopyala</translation>
    </message>
    <message>
        <source>Previous or next step</source>
        <translation>Önceki ya da sonraki adım</translation>
    </message>
    <message>
        <source>Accept the marked change</source>
        <translation>İşaretli değişikliği kabul et</translation>
    </message>
    <message>
        <source>Reject the marked change</source>
        <translation>İşaretli değişikliği reddet</translation>
    </message>
    <message>
        <source>Accept every change</source>
        <translation>Tüm değişiklikleri kabul et</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>Search the history</source>
        <translation>Geçmişte ara</translation>
    </message>
    <message>
        <source>Open the selected entry</source>
        <translation>Seçili kaydı aç</translation>
    </message>
    <message>
        <source>Delete the selected entry</source>
        <translation>Seçili kaydı sil</translation>
    </message>
</context>
<context>
    <name>KeyboardShortcutsView</name>
    <message>
        <source>Other applications</source>
        <translation>Diğer uygulamalar</translation>
    </message>
    <message>
        <source>Check the selected text</source>
        <translation>Seçili metni denetle</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Klavye Kısayolları</translation>
    </message>
</context>
<context>
    <name>LoadingView</name>
    <message>
        <source>Answer so far</source>
        <translation>Şu ana kadarki yanıt</translation>
    </message>
</context>
<context>
    <name>LastHistoryView</name>
    <message>
        <source>See All</source>
        <translation>Tümünü Gör</translation>
    </message>
</context>
<context>
    <name>Localizable</name>
    <message>
        <source>Smart Spell Check</source>
        <translation>Akıllı Yazım Denetimi</translation>
    </message>
    <message>
        <source>Instantly review your texts and correct mistakes. Easily detect spelling errors with Quelmark.</source>
        <translation>Metinlerinizi anında gözden geçirin ve hatalarınızı düzeltin. Quelmark ile yazım hatalarını kolayca tespit edin.</translation>
    </message>
    <message>
        <source>Advanced Language Support</source>
        <translation>Gelişmiş Dil Desteği</translation>
    </message>
    <message>
        <source>Check spelling in multiple languages. Confidently review your texts in different languages with Quelmark.</source>
        <translation>Birçok dilde yazım denetimi yapın. Quelmark ile farklı dillerdeki metinlerinizi güvenle gözden geçirin.</translation>
    </message>
    <message>
        <source>Smart Text Editing</source>
        <translation>Akıllı Metin Düzenleme</translation>
    </message>
    <message>
        <source>Summarize your texts, change their tone and style, and easily reshape your writing. With Quelmark, your content adapts to every situation.</source>
        <translation>Metinlerinizi özetleyin, tonunu ve üslubunu değiştirin, yazınızı kolayca yeniden şekillendirin. Quelmark ile içeriğiniz her duruma uyum sağlar.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Yükleniyor</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>Search History</source>
        <translation>Geçmişte Ara</translation>
    </message>
    <message>
        <source>Preparing search: %1%</source>
        <translation>Arama hazırlanıyor: %%1</translation>
    </message>
    <message>
        <source>No entries found</source>
        <translation>Kayıt bulunamadı</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Paylaş</translation>
    </message>
    <message>
        <source>Text-to-Speech</source>
        <translation>Sesli Oku</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Çevir</translation>
    </message>
    <message>
        <source>Select Language</source>
        <translation>Dil Seçin</translation>
    </message>
    <message>
        <source>Summarize</source>
        <translation>Özetle</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Genişlet</translation>
    </message>
    <message>
        <source>Change Style</source>
        <translation>Üslubu Değiştir</translation>
    </message>
    <message>
        <source>Select Style</source>
        <translation>Üslup Seçin</translation>
    </message>
    <message>
        <source>Change Tone</source>
        <translation>Tonu Değiştir</translation>
    </message>
    <message>
        <source>Select Tone</source>
        <translation>Ton Seçin</translation>
    </message>
    <message>
        <source>Rewrite</source>
        <translation>Yeniden Yaz</translation>
    </message>
    <message>
        <source>Readability Analysis</source>
        <translation>Okunabilirlik Analizi</translation>
    </message>
    <message>
        <source>Sentiment Analysis</source>
        <translation>Duygu Analizi</translation>
    </message>
    <message>
        <source>COPIED_TO_CLIPBOARD</source>
        <translation>Panoya kopyalandı</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>The text is too long for expansion.</source>
        <translation>Metin genişletmek için çok uzun.</translation>
    </message>
    <message>
        <source>Orjinal</source>
        <translation>Orijinal</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Yazım Denetimi</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Çevrimdışı</translation>
    </message>
    <message>
        <source>Arabic (Saudi Arabia)</source>
        <translation>Arapça (Suudi Arabistan)</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanca</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Çekçe</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danca</translation>
    </message>
    <message>
        <source>German (Germany)</source>
        <translation>Almanca (Almanya)</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Yunanca</translation>
    </message>
    <message>
        <source>English (Australia)</source>
        <translation>İngilizce (Avustralya)</translation>
    </message>
    <message>
        <source>English (Canada)</source>
        <translation>İngilizce (Kanada)</translation>
    </message>
    <message>
        <source>English (UK)</source>
        <translation>İngilizce (Birleşik Krallık)</translation>
    </message>
    <message>
        <source>English (US)</source>
        <translation>İngilizce (ABD)</translation>
    </message>
    <message>
        <source>Spanish (Spain)</source>
        <translation>İspanyolca (İspanya)</translation>
    </message>
    <message>
        <source>Spanish (Mexico)</source>
        <translation>İspanyolca (Meksika)</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Fince</translation>
    </message>
    <message>
        <source>French (Canada)</source>
        <translation>Fransızca (Kanada)</translation>
    </message>
    <message>
        <source>French (France)</source>
        <translation>Fransızca (Fransa)</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>İbranice</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hintçe</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Hırvatça</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Macarca</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Endonezce</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>İtalyanca</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonca</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korece</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malayca</translation>
    </message>
    <message>
        <source>Dutch (Netherlands)</source>
        <translation>Felemenkçe (Hollanda)</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norveççe</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Lehçe</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>Portekizce (Brezilya)</translation>
    </message>
    <message>
        <source>Portuguese (Portugal)</source>
        <translation>Portekizce (Portekiz)</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumence</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rusça</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovakça</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>İsveççe</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Tayca</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukraynaca</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamca</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Çince (Basitleştirilmiş)</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>Çince (Geleneksel)</translation>
    </message>
    <message>
        <source>Academic</source>
        <translation>Akademik</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>İş</translation>
    </message>
    <message>
        <source>Casual</source>
        <translation>Gündelik</translation>
    </message>
    <message>
        <source>Creative</source>
        <translation>Yaratıcı</translation>
    </message>
    <message>
        <source>Formal</source>
        <translation>Resmî</translation>
    </message>
    <message>
        <source>Informative</source>
        <translation>Bilgilendirici</translation>
    </message>
    <message>
        <source>Journalistic</source>
        <translation>Gazetecilik</translation>
    </message>
    <message>
        <source>Poetic</source>
        <translation>Şiirsel</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>Teknik</translation>
    </message>
    <message>
        <source>Persuasive</source>
        <translation>İkna Edici</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Profesyonel</translation>
    </message>
    <message>
        <source>Friendly</source>
        <translation>Samimi</translation>
    </message>
    <message>
        <source>Confident</source>
        <translation>Kendinden Emin</translation>
    </message>
    <message>
        <source>Empathetic</source>
        <translation>Empatik</translation>
    </message>
    <message>
        <source>Enthusiastic</source>
        <translation>Coşkulu</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Tarafsız</translation>
    </message>
    <message>
        <source>Authoritative</source>
        <translation>Otoriter</translation>
    </message>
    <message>
        <source>Humorous</source>
        <translation>Esprili</translation>
    </message>
    <message>
        <source>Inspirational</source>
        <translation>İlham Verici</translation>
    </message>
    <message>
        <source>Respectful</source>
        <translation>Saygılı</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Önce</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Sonra</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Ayarları Aç</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Kime:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Konu:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mesaj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Gönder</translation>
    </message>
    <message>
        <source>More Applications</source>
        <translation>Diğer Uygulamalar</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 uygulamasını indir</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>Share Application</source>
        <translation>Uygulamayı Paylaş</translation>
    </message>
    <message>
        <source>Link to share</source>
        <translation>Paylaşılacak bağlantı</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Şimdi Değil</translation>
    </message>
</context>
<context>
    <name>MailCoordinator</name>
    <message>
        <source>No mail program on this computer took the message. Copy it and send it to %1 yourself.</source>
        <translation>Bu bilgisayardaki hiçbir e-posta programı mesajı almadı. Mesajı kopyalayıp %1 adresine kendiniz gönderin.</translation>
    </message>
</context>
<context>
    <name>MailView</name>
    <message>
        <source>Write your message</source>
        <translation>Mesajınızı yazın</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Quelmark</source>
        <translation>Quelmark</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Klavye Kısayolları</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Quelmark Ai</source>
        <translation>Quelmark Ai</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Kontrol Et</translation>
    </message>
    <message>
        <source>Type or paste a text to check.</source>
        <translation>Kontrol etmek için bir metin yazın ya da yapıştırın.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
</context>
<context>
    <name>MainViewModel</name>
    <message>
        <source>Checked offline: spelling and a few common mistakes. Add an API key in Settings for grammar, style and the tools.</source>
        <translation>Çevrimdışı denetlendi: yazım ve sık yapılan birkaç yanlış. Dil bilgisi, üslup ve araçlar için Ayarlar’da bir API anahtarı ekleyin.</translation>
    </message>
</context>
<context>
    <name>OfflineCheckSettings</name>
    <message>
        <source>The text tools need an API key. Add one in Settings.</source>
        <translation>Metin araçları için bir API anahtarı gerekir. Ayarlar’dan ekleyin.</translation>
    </message>
    <message>
        <source>Checks stay on this computer, so the text tools are off. Turn this off in Settings.</source>
        <translation>Denetimler bu bilgisayarda kalıyor, bu yüzden metin araçları kapalı. Bunu Ayarlar’dan kapatabilirsiniz.</translation>
    </message>
</context>
<context>
    <name>OfflineRules</name>
    <message>
        <source>A sentence starts with a capital letter.</source>
        <translation>Cümle büyük harfle başlar.</translation>
    </message>
    <message>
        <source>A space goes after “%1” before the next sentence.</source>
        <translation>“%1” işaretinden sonra, yeni cümleye geçmeden bir boşluk bırakılır.</translation>
    </message>
    <message>
        <source>No space goes before “%1”.</source>
        <translation>“%1” işaretinden önce boşluk bırakılmaz.</translation>
    </message>
    <message>
        <source>One space is enough between words.</source>
        <translation>Sözcükler arasında bir boşluk yeterlidir.</translation>
    </message>
    <message>
        <source>The conjunction “%1” is written apart from the word before it.</source>
        <translation>Bağlaç olan “%1”, kendinden önceki sözcükten ayrı yazılır.</translation>
    </message>
    <message>
        <source>The question particle “%1” is written apart from the word before it.</source>
        <translation>Soru eki “%1”, kendinden önceki sözcükten ayrı yazılır.</translation>
    </message>
    <message>
        <source>The word “%1” is repeated.</source>
        <translation>“%1” sözcüğü iki kez yazılmış.</translation>
    </message>
    <message>
        <source>The word “I” is always written with a capital letter.</source>
        <translation>“I” sözcüğü her zaman büyük harfle yazılır.</translation>
    </message>
    <message>
        <source>This “%1” is never closed. Nothing is changed here: add its “%2” where it ends.</source>
        <translation>Bu “%1” hiç kapatılmamış. Burada bir şey değiştirilmiyor: bittiği yere “%2” ekleyin.</translation>
    </message>
    <message>
        <source>“%1” is a common slip for “%2”.</source>
        <translation>“%1”, “%2” yerine sık yapılan bir yanlıştır.</translation>
    </message>
    <message>
        <source>“%1” starts with a consonant sound, so it takes “a”.</source>
        <translation>“%1” ünsüz sesle başladığı için önüne “a” gelir.</translation>
    </message>
    <message>
        <source>“%1” starts with a vowel sound, so it takes “an”.</source>
        <translation>“%1” ünlü sesle başladığı için önüne “an” gelir.</translation>
    </message>
</context>
<context>
    <name>OfflineSpellChecker</name>
    <message>
        <source>Czech</source>
        <translation>Çekçe</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danca</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Felemenkçe</translation>
    </message>
    <message>
        <source>English</source>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Fransızca</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Almanca</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Yunanca</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>İtalyanca</translation>
    </message>
    <message>
        <source>No %1 spelling dictionary is installed. Install the package %2 and check again.</source>
        <translation>Yüklü bir %1 yazım sözlüğü yok. %2 paketini yükleyip yeniden denetleyin.</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norveççe</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Lehçe</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portekizce</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rusça</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>İspanyolca</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>İsveççe</translation>
    </message>
    <message>
        <source>The %1 spelling dictionary could not be read. Reinstall the package %2.</source>
        <translation>%1 yazım sözlüğü okunamadı. %2 paketini yeniden yükleyin.</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukraynaca</translation>
    </message>
    <message>
        <source>“%1” is not in the %2 dictionary, and no similar word is.</source>
        <translation>“%1” %2 sözlükte yok; benzer bir sözcük de bulunamadı.</translation>
    </message>
    <message>
        <source>“%1” is not in the %2 dictionary.</source>
        <translation>“%1” %2 sözlükte yok.</translation>
    </message>
</context>
<context>
    <name>PermissionView</name>
    <message>
        <source>Location Access Required</source>
        <translation>Konum Erişimi Gerekli</translation>
    </message>
    <message>
        <source>Local Network Access Required</source>
        <translation>Yerel Ağ Erişimi Gerekli</translation>
    </message>
    <message>
        <source>Please allow location access to use this feature</source>
        <translation>Bu özelliği kullanmak için lütfen konum erişimine izin verin</translation>
    </message>
    <message>
        <source>Please allow local network access to use this feature</source>
        <translation>Bu özelliği kullanmak için lütfen yerel ağ erişimine izin verin</translation>
    </message>
</context>
<context>
    <name>PortalGlobalShortcuts</name>
    <message>
        <source>Check Selection</source>
        <translation>Seçimi Denetle</translation>
    </message>
</context>
<context>
    <name>ResultToolsView</name>
    <message>
        <source>Text tools</source>
        <translation>Metin araçları</translation>
    </message>
</context>
<context>
    <name>ResultView</name>
    <message>
        <source>This entry is no longer in the history.</source>
        <translation>Bu kayıt artık geçmişte yok.</translation>
    </message>
    <message>
        <source>This entry could not be read. It is kept as it was stored.</source>
        <translation>Bu kayıt okunamadı. Saklandığı gibi korunuyor.</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Önceki Adım</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Adım %1 / %2</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Sonraki Adım</translation>
    </message>
</context>
<context>
    <name>SelectionCheck</name>
    <message>
        <source>Nothing to check</source>
        <translation>Denetlenecek bir şey yok</translation>
    </message>
    <message>
        <source>Select some text first, then check it again.</source>
        <translation>Önce bir metin seçin, sonra yeniden denetleyin.</translation>
    </message>
    <message>
        <source>Copy some text first, then check it again.</source>
        <translation>Önce bir metin kopyalayın, sonra yeniden denetleyin.</translation>
    </message>
    <message>
        <source>The selected text was shortened to %1 characters.</source>
        <translation>Seçilen metin %1 karaktere kısaltıldı.</translation>
    </message>
    <message>
        <source>Copied: press Ctrl+V to replace the selection.</source>
        <translation>Kopyalandı: seçimin yerine koymak için Ctrl+V tuşlarına basın.</translation>
    </message>
</context>
<context>
    <name>SelectionCheckWindow</name>
    <message>
        <source>Check Selection</source>
        <translation>Seçimi Denetle</translation>
    </message>
    <message>
        <source>Checking the selected text…</source>
        <translation>Seçilen metin denetleniyor…</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Yerine Koy</translation>
    </message>
    <message>
        <source>Puts the checked text in place of the selection</source>
        <translation>Denetlenen metni seçimin yerine koyar</translation>
    </message>
    <message>
        <source>Copies the checked text, to paste in place of the selection</source>
        <translation>Denetlenen metni, seçimin yerine yapıştırmak için kopyalar</translation>
    </message>
    <message>
        <source>Open in Quelmark</source>
        <translation>Quelmark’ta Aç</translation>
    </message>
</context>
<context>
    <name>ServiceSection</name>
    <message>
        <source>Service</source>
        <translation>Hizmet</translation>
    </message>
    <message>
        <source>OpenAI API key</source>
        <translation>OpenAI API anahtarı</translation>
    </message>
    <message>
        <source>Paste a new key to replace it</source>
        <translation>Değiştirmek için yeni bir anahtar yapıştırın</translation>
    </message>
    <message>
        <source>Paste your key</source>
        <translation>Anahtarınızı yapıştırın</translation>
    </message>
    <message>
        <source>Hide the key</source>
        <translation>Anahtarı gizle</translation>
    </message>
    <message>
        <source>Show the key</source>
        <translation>Anahtarı göster</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Dene</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Keep in a Private File</source>
        <translation>Özel Bir Dosyada Sakla</translation>
    </message>
    <message>
        <source>Service address</source>
        <translation>Hizmet adresi</translation>
    </message>
    <message>
        <source>Any service with the same API: https, or http on this computer. Leave it empty for the default.</source>
        <translation>Aynı API&apos;yi kullanan herhangi bir hizmet: https ya da yalnızca bu bilgisayarda http. Varsayılan için boş bırakın.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Check offline</source>
        <translation>Çevrimdışı denetle</translation>
    </message>
    <message>
        <source>Spelling only, with the dictionaries installed on this computer; no text is sent. The text tools are off.</source>
        <translation>Yalnızca yazım, bu bilgisayarda kurulu sözlüklerle; hiçbir metin gönderilmez. Metin araçları kapalıdır.</translation>
    </message>
</context>
<context>
    <name>ServiceSettings</name>
    <message>
        <source>Paste your API key first.</source>
        <translation>Önce API anahtarınızı yapıştırın.</translation>
    </message>
    <message>
        <source>This key contains spaces, line breaks or other characters that cannot be sent. Copy the key again and paste it.</source>
        <translation>Bu anahtarda boşluk, satır sonu ya da gönderilemeyen başka karakterler var. Anahtarı yeniden kopyalayıp yapıştırın.</translation>
    </message>
    <message>
        <source>Use an https address, or an http address on this computer, such as https://api.openai.com/v1 or http://localhost:8080/v1.</source>
        <translation>https://api.openai.com/v1 ya da http://localhost:8080/v1 gibi bir https adresi veya bu bilgisayarda bir http adresi kullanın.</translation>
    </message>
    <message>
        <source>The model name contains characters that cannot be sent.</source>
        <translation>Model adında gönderilemeyen karakterler var.</translation>
    </message>
    <message>
        <source>The model name is too long.</source>
        <translation>Model adı çok uzun.</translation>
    </message>
</context>
<context>
    <name>ServiceSettingsViewModel</name>
    <message>
        <source>A key is saved in the desktop&apos;s secret store.</source>
        <translation>Bir anahtar masaüstünün gizli anahtar deposunda kayıtlı.</translation>
    </message>
    <message>
        <source>A key is saved in a file in the configuration folder that only you can read.</source>
        <translation>Bir anahtar, yapılandırma klasöründe yalnızca sizin okuyabildiğiniz bir dosyada kayıtlı.</translation>
    </message>
    <message>
        <source>The key comes from Info.json in the configuration folder.</source>
        <translation>Anahtar, yapılandırma klasöründeki Info.json dosyasından geliyor.</translation>
    </message>
    <message>
        <source>The key comes from the environment.</source>
        <translation>Anahtar ortam değişkeninden geliyor.</translation>
    </message>
    <message>
        <source>No key is saved. Paste your OpenAI API key to start checking texts.</source>
        <translation>Kayıtlı anahtar yok. Metinleri denetlemeye başlamak için OpenAI API anahtarınızı yapıştırın.</translation>
    </message>
    <message>
        <source>Set in the environment, which comes first: %1. What you save here applies once it is unset.</source>
        <translation>Ortamda ayarlı olan önce gelir: %1. Burada kaydettiğiniz, bu değişken kaldırılınca geçerli olur.</translation>
    </message>
    <message>
        <source>Saving the key…</source>
        <translation>Anahtar kaydediliyor…</translation>
    </message>
    <message>
        <source>No secret store answered, so the key could not be saved there. You can keep it in a file in the configuration folder that only your user account can read, or set OPENAI_API_KEY in the environment instead.</source>
        <translation>Hiçbir gizli anahtar deposu yanıt vermedi, bu yüzden anahtar oraya kaydedilemedi. Anahtarı yapılandırma klasöründe yalnızca kullanıcı hesabınızın okuyabildiği bir dosyada saklayabilir ya da bunun yerine ortamda OPENAI_API_KEY ayarlayabilirsiniz.</translation>
    </message>
    <message>
        <source>The key could not be written to the configuration folder. Check that the disk is not full and try again.</source>
        <translation>Anahtar yapılandırma klasörüne yazılamadı. Diskin dolu olmadığından emin olup yeniden deneyin.</translation>
    </message>
    <message>
        <source>The secret store refused to keep the key. Unlock it and try again.</source>
        <translation>Gizli anahtar deposu anahtarı saklamayı reddetti. Deponun kilidini açıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>Key saved. OPENAI_API_KEY in the environment still comes first.</source>
        <translation>Anahtar kaydedildi. Ortamdaki OPENAI_API_KEY yine de önce gelir.</translation>
    </message>
    <message>
        <source>Key saved. Press Test to try it.</source>
        <translation>Anahtar kaydedildi. Denemek için Dene&apos;ye basın.</translation>
    </message>
    <message>
        <source>Removing the key…</source>
        <translation>Anahtar kaldırılıyor…</translation>
    </message>
    <message>
        <source>The key was removed.</source>
        <translation>Anahtar kaldırıldı.</translation>
    </message>
    <message>
        <source>The key could not be removed. Unlock the secret store and try again.</source>
        <translation>Anahtar kaldırılamadı. Gizli anahtar deposunun kilidini açıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>There is no key to test. Paste your OpenAI API key first.</source>
        <translation>Denenecek anahtar yok. Önce OpenAI API anahtarınızı yapıştırın.</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Deneniyor…</translation>
    </message>
    <message>
        <source>It works: the service answered.</source>
        <translation>Çalışıyor: hizmet yanıt verdi.</translation>
    </message>
    <message>
        <source>It works: the service answered. Save the key to use it.</source>
        <translation>Çalışıyor: hizmet yanıt verdi. Kullanmak için anahtarı kaydedin.</translation>
    </message>
    <message>
        <source>The service did not answer in time. Try again later.</source>
        <translation>Hizmet zamanında yanıt vermedi. Daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>A secure connection to the service could not be made. Check the service address.</source>
        <translation>Hizmete güvenli bağlantı kurulamadı. Hizmet adresini denetleyin.</translation>
    </message>
    <message>
        <source>No connection to the service. Check your network connection and the service address, then try again.</source>
        <translation>Hizmete bağlanılamıyor. Ağ bağlantınızı ve hizmet adresini denetleyip yeniden deneyin.</translation>
    </message>
    <message>
        <source>The service refused the key. Check that it is complete and still valid, then save it again.</source>
        <translation>Hizmet anahtarı reddetti. Anahtarın eksiksiz ve hâlâ geçerli olduğunu denetleyip yeniden kaydedin.</translation>
    </message>
    <message>
        <source>The key works, but the service is rate limiting it or its quota is used up. Try again later.</source>
        <translation>Anahtar çalışıyor, ancak hizmet istekleri sınırlıyor ya da kota dolmuş. Daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>The service address cannot be used. Use https, or http on this computer only.</source>
        <translation>Hizmet adresi kullanılamıyor. https ya da yalnızca bu bilgisayarda http kullanın.</translation>
    </message>
    <message>
        <source>The service does not know this address or model (status 404). Check both.</source>
        <translation>Hizmet bu adresi ya da modeli tanımıyor (durum 404). İkisini de denetleyin.</translation>
    </message>
    <message>
        <source>The service has a problem of its own (status %1). Try again later.</source>
        <translation>Hizmette bir sorun var (durum %1). Daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>The service turned the request down (status %1). Check the model name.</source>
        <translation>Hizmet isteği geri çevirdi (durum %1). Model adını denetleyin.</translation>
    </message>
    <message>
        <source>Something answered at this address, but not in the way the service does. Check the service address.</source>
        <translation>Bu adreste bir şey yanıt verdi, ama hizmetin yanıt verdiği biçimde değil. Hizmet adresini denetleyin.</translation>
    </message>
    <message>
        <source>The test failed for an unknown reason. Check the service address and try again.</source>
        <translation>Deneme bilinmeyen bir nedenle başarısız oldu. Hizmet adresini denetleyip yeniden deneyin.</translation>
    </message>
    <message>
        <source>The default service address applies again.</source>
        <translation>Varsayılan hizmet adresi yeniden geçerli.</translation>
    </message>
    <message>
        <source>Service address saved.</source>
        <translation>Hizmet adresi kaydedildi.</translation>
    </message>
    <message>
        <source>The default model applies again.</source>
        <translation>Varsayılan model yeniden geçerli.</translation>
    </message>
    <message>
        <source>Model saved.</source>
        <translation>Model kaydedildi.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Rate Application</source>
        <translation>Uygulamayı Değerlendir</translation>
    </message>
    <message>
        <source>Share Application</source>
        <translation>Uygulamayı Paylaş</translation>
    </message>
    <message>
        <source>More Applications</source>
        <translation>Diğer Uygulamalar</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
    <message>
        <source>About Quelmark</source>
        <translation>Quelmark Hakkında</translation>
    </message>
</context>
<context>
    <name>ShareSheet</name>
    <message>
        <source>Copy Link</source>
        <translation>Bağlantıyı Kopyala</translation>
    </message>
    <message>
        <source>Send by Mail</source>
        <translation>E-postayla Gönder</translation>
    </message>
</context>
<context>
    <name>ShareSheetActions</name>
    <message>
        <source>Only a file on this computer can be chosen.</source>
        <translation>Yalnızca bu bilgisayardaki bir dosya seçilebilir.</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Save Text</source>
        <translation>Metni Kaydet</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Metin dosyaları (*.txt)</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Kaydedildi.</translation>
    </message>
    <message>
        <source>Copied to the clipboard.</source>
        <translation>Panoya kopyalandı.</translation>
    </message>
    <message>
        <source>Save to File…</source>
        <translation>Dosyaya Kaydet…</translation>
    </message>
    <message>
        <source>Send by Email</source>
        <translation>E-postayla Gönder</translation>
    </message>
    <message>
        <source>Handed to your mail app.</source>
        <translation>E-posta uygulamanıza aktarıldı.</translation>
    </message>
    <message>
        <source>No mail app took the message.</source>
        <translation>İletiyi alan bir e-posta uygulaması bulunamadı.</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>None</source>
        <translation>Yok</translation>
    </message>
    <message>
        <source>Press a combination</source>
        <translation>Bir birleşime basın</translation>
    </message>
    <message>
        <source>Check Selection shortcut</source>
        <translation>Seçimi Denetle kısayolu</translation>
    </message>
    <message>
        <source>Recording. Press the new combination; Escape cancels, Backspace clears.</source>
        <translation>Kaydediliyor. Yeni birleşime basın; Escape iptal eder, Geri Silme temizler.</translation>
    </message>
    <message>
        <source>%1. Press Enter to record a new combination.</source>
        <translation>%1. Yeni bir birleşim kaydetmek için Enter tuşuna basın.</translation>
    </message>
</context>
<context>
    <name>ShortcutToolTip</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>SpellCheckerTextView</name>
    <message>
        <source>Enter Text</source>
        <translation>Metin Girin</translation>
    </message>
    <message>
        <source>Clear Text</source>
        <translation>Metni Temizle</translation>
    </message>
    <message>
        <source>Hide Keyboard</source>
        <translation>Klavyeyi Gizle</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
    <message>
        <source>The pasted text was shortened to %1 characters.</source>
        <translation>Yapıştırılan metin %1 karaktere kısaltıldı.</translation>
    </message>
</context>
<context>
    <name>SpellIssue</name>
    <message>
        <source>SPELLING</source>
        <translation>YAZIM</translation>
    </message>
    <message>
        <source>CAPITALIZATION</source>
        <translation>BÜYÜK/KÜÇÜK HARF</translation>
    </message>
    <message>
        <source>PUNCTUATION</source>
        <translation>NOKTALAMA</translation>
    </message>
    <message>
        <source>GRAMMAR</source>
        <translation>DİLBİLGİSİ</translation>
    </message>
    <message>
        <source>WORD CHOICE</source>
        <translation>SÖZCÜK SEÇİMİ</translation>
    </message>
    <message>
        <source>CLARITY</source>
        <translation>AÇIKLIK</translation>
    </message>
</context>
<context>
    <name>StoreReviewPrompt</name>
    <message>
        <source>Enjoying Quelmark?</source>
        <translation>Quelmark&apos;ı beğendiniz mi?</translation>
    </message>
    <message>
        <source>A rating in the store helps us a lot.</source>
        <translation>Mağazada vereceğiniz bir puan bize çok yardımcı olur.</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Puan Ver</translation>
    </message>
</context>
<context>
    <name>TamoKeyboard</name>
    <message>
        <source>Keypad</source>
        <translation>Tuş takımı</translation>
    </message>
</context>
<context>
    <name>TamoKeyboardKey</name>
    <message>
        <source>Hide keypad</source>
        <translation>Tuş takımını gizle</translation>
    </message>
</context>
<context>
    <name>TamoOnboardingView</name>
    <message>
        <source>Get Started</source>
        <translation>Başlayın</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>İleri</translation>
    </message>
</context>
<context>
    <name>TamoPageIndicator</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Sayfa %1 / %2</translation>
    </message>
</context>
<context>
    <name>TamoSettingsView</name>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Share Application</source>
        <translation>Uygulamayı Paylaş</translation>
    </message>
    <message>
        <source>Rate Application</source>
        <translation>Uygulamayı Değerlendir</translation>
    </message>
    <message>
        <source>More Applications</source>
        <translation>Diğer Uygulamalar</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
</context>
<context>
    <name>TamoSettingsViewModel</name>
    <message>
        <source>No mail program on this computer took the message. Copy it and send it to %1 yourself.</source>
        <translation>Bu bilgisayardaki hiçbir e-posta programı mesajı almadı. Mesajı kopyalayıp %1 adresine kendiniz gönderin.</translation>
    </message>
</context>
<context>
    <name>ThirdPartyCredits</name>
    <message>
        <source>The toolkit of the windows, networking, speech and text handling</source>
        <translation>Pencerelerin, ağ bağlantısının, konuşmanın ve metin işlemenin araç takımı</translation>
    </message>
    <message>
        <source>Keeps the settings and the history on this computer</source>
        <translation>Ayarları ve geçmişi bu bilgisayarda saklar</translation>
    </message>
    <message>
        <source>Tells which language a text is written in</source>
        <translation>Bir metnin hangi dilde yazıldığını bulur</translation>
    </message>
    <message>
        <source>Checks spelling on this computer</source>
        <translation>Yazımı bu bilgisayarda denetler</translation>
    </message>
    <message>
        <source>The words offline checks know</source>
        <translation>Çevrimdışı denetimlerin bildiği sözcükler</translation>
    </message>
    <message>
        <source>Tells which suggested English word is the more common</source>
        <translation>Önerilen İngilizce sözcüklerden hangisinin daha yaygın olduğunu söyler</translation>
    </message>
    <message>
        <source>The symbols on the buttons</source>
        <translation>Düğmelerdeki simgeler</translation>
    </message>
    <message>
        <source>The typeface of every text</source>
        <translation>Tüm metinlerin yazı tipi</translation>
    </message>
    <message>
        <source>Chinese, Japanese and Korean text</source>
        <translation>Çince, Japonca ve Korece metinler</translation>
    </message>
    <message>
        <source>Emoji in colour</source>
        <translation>Renkli emojiler</translation>
    </message>
    <message>
        <source>Reads and writes the stored records and the service&apos;s answers</source>
        <translation>Saklanan kayıtları ve hizmetin yanıtlarını okur ve yazar</translation>
    </message>
    <message>
        <source>Keeps the API key in the desktop&apos;s secret store</source>
        <translation>API anahtarını masaüstünün gizli anahtar deposunda saklar</translation>
    </message>
    <message>
        <source>Finds the fonts installed on this computer</source>
        <translation>Bu bilgisayarda kurulu yazı tiplerini bulur</translation>
    </message>
    <message>
        <source>Reads the shapes of the symbols from their font</source>
        <translation>Sembollerin şekillerini yazı tiplerinden okur</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Quelmark</source>
        <translation>Quelmark</translation>
    </message>
    <message>
        <source>Check Selection</source>
        <translation>Seçimi Denetle</translation>
    </message>
    <message>
        <source>Check Clipboard</source>
        <translation>Panoyu Denetle</translation>
    </message>
    <message>
        <source>Open Quelmark</source>
        <translation>Quelmark'ı Aç</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Çık</translation>
    </message>
</context>
<context>
    <name>UnsavedHistoryBanner</name>
    <message>
        <source>Your latest change could not be saved: the disk may be full, or another program holds the history file. It is kept and saved as soon as that works.</source>
        <translation>Son değişikliğiniz kaydedilemedi: disk dolu olabilir ya da geçmiş dosyasını başka bir program tutuyor olabilir. Değişiklik saklanıyor ve mümkün olur olmaz kaydedilecek.</translation>
    </message>
</context>
</TS>
