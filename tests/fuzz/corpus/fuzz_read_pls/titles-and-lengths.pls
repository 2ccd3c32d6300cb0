B[playlist]
File1=song.mp3
Title1=Artist - Song
Length1=215
 TITLE2 = Radio 
length2=-1
file2=http://radio.example/live
File3=\Old.mp3
Title3=Old
Title9=Nobody
Length3=0
NumberOfEntries=3
Version=2
