REM k805－表①で線幅変換（画面なし）
@echo off
REM #jww
REM #cd
REM #zw
REM #h1
REM #g1
REM #hc 線幅を変換する要素を範囲選択してください
REM #e
REM k805.exe の画面を開かずに、表①で線幅を変換します。
REM 点・寸法図形・ソリッド・任意色は、k805.exe の画面で最後に閉じたときのチェックのとおりです。
"%~dp0k805-batch.exe" --table 1 "%~dp0JWC_TEMP.TXT"
if errorlevel 1 goto failed
exit /b 0
:failed
echo.
echo 線幅を変換できませんでした（理由は上のメッセージのとおりです）。図面は変わりません。
pause
