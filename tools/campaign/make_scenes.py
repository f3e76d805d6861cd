import json, math, random, os
# Writes the campaign's mission and menu scenes, placing every object on the terrain's height field.
C=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
T=json.load(open(C+'/templates/models/terrain.json'))['components'][0]['heights']
R=65; CELL=400/(R-1); ORG=-200
def ground(x,z):
    fx=(x-ORG)/CELL; fz=(z-ORG)/CELL
    i=max(0,min(R-2,int(fx))); j=max(0,min(R-2,int(fz))); u=fx-i; v=fz-j
    h=lambda a,b:T[b*R+a]
    return (h(i,j)*(1-u)*(1-v)+h(i+1,j)*u*(1-v)+h(i,j+1)*(1-u)*v+h(i+1,j+1)*u*v)
def P(x,z,dy=0): return [round(x,2),round(ground(x,z)+dy,2),round(z,2)]
def yaw_to(x,z,tx,tz): return [0,round(math.degrees(math.atan2(tx-x,tz-z)),1),0]

RIFLE_CLIPS=dict(moveAnim='soldier/walk',attackAnim='soldier/fire_standing',dieAnim='Daying_on_back',reloadAnime='Reload_standing')

def rifle(name,x,z,tag='Enemy3',kneel=False,menu=False,reach=110):
    sid=name.replace(' ','_')
    comp={'type':'Rifle_GroundEnemy_menu' if menu else 'Rifle_GroundEnemy','model':'#'+sid,
          'moveAnim':'soldier/walk','attackAnim':'soldier/fire_kneeling' if kneel else 'soldier/fire_standing',
          'dieAnim':'Daying_on_back','zombieAttack1':'enemy_rifle','zombieAttack2':'enemy_rifle','zombieFootStep':'footstep',
          'muzzelFlash':{'template':'effects/muzzle_flash'},'muzzelFlashPosition':name+'/Hips/Spine/Weapon/Muzzle'}
    if not menu: comp['reloadAnime']='Reload_standing'; comp['attackDist']=reach
    else: comp['attackDist']=400
    return {'template':'models/soldier_rifle','name':name,'id':sid,'tag':tag,'position':P(x,z),'rotation':[0,180,0],'components':[comp,{'type':'AudioSource'}]}

LAUNCH_POINT='Hips/Spine/Weapon/RocketPosition'
# Footsteps and shots of soldiers whose own behaviour plays no sound.
RIFLE_VOICE={'type':'SoldierSounds','zombieFootStep':'footstep','zombieAttack1':'enemy_rifle','zombieAttack2':'enemy_rifle'}

def launcher(name,x,z,menu=False):
    sid=name.replace(' ','_')
    comp={'type':'LauncherEnemy_menu' if menu else 'LauncherEnemy','model':'#'+sid,'attackAnim':'soldier/rocket_fire',
          'dieAnim':'Daying_on_back','zombieAttack1':'rocket_launch','zombieAttack2':'rocket_launch','zombieFootStep':'footstep','attackDist':160,
          'rocketPostion':name+'/'+LAUNCH_POINT}
    if not menu: comp['rocketObject']={'template':'campaign/rocket_in_flight'}
    return {'template':'models/soldier_rocket','name':name,'id':sid,'tag':'Enemy3','position':P(x,z),'rotation':[0,180,0],'components':[comp,{'type':'AudioSource'}]}

def tower(name,x,z):
    tid=name.replace(' ','_')
    return [{'template':'models/watchtower','name':name,'tag':'WoodenTower','position':P(x,z),'rotation':[0,90,0]},
            {'template':'models/soldier_rifle','name':name+' soldier','id':tid+'_s','tag':'TowerEnemy','position':P(x-6,z-4),
             'components':[{'type':'Rigidbody','mass':70,'freezeRotation':True},
                           {'type':'TowerEnemy','model':'#'+tid+'_s','runPoint':name+'/RunPoint','stairPoint':name+'/StairPoint','walkPoint':name+'/WalkPoint',
                            'moveAnim':'soldier/run','attackAnim':'soldier/fire_standing','dieAnim':'Daying_on_back','idleAnim':'soldier/idle','localSpeed':4,
                            'muzzelFlash':{'template':'effects/muzzle_flash'},'muzzelFlashPosition':name+' soldier/Hips/Spine/Weapon/Muzzle'},
                           {'type':'AudioSource'},RIFLE_VOICE]}]

def prop(tpl,name,x,z,tag=None,yaw=0,dy=0):
    o={'template':'models/'+tpl,'name':name,'position':P(x,z,dy),'rotation':[0,yaw,0]}
    if tag: o['tag']=tag
    return o

HUD_TEX=dict(texsnipperPointer='ui/hud_scope_overlay',targetPointer='ui/hud_crosshair',missionFailed='ui/dialog_failed',texFire='ui/hud_fire',
   coin='ui/hud_score_plate',coin1='ui/hud_counter_plate',texSnipper='ui/hud_scope',clockBG='ui/hud_health_frame',clockFG='ui/hud_health_fill',
   texBG='ui/dialog_backdrop',pauseTex='ui/dialog_pause',levelCompleted='ui/dialog_complete')
EFFECTS=dict(prefebFireEffect='hit_spark',bloodSplash='blood_splash',Regdoll='ragdoll_soldier',LauncherRegdoll='ragdoll_soldier',metal='metal_sparks',
   smokeEffectpartical='smoke',smallexplosion='explosion_small',dieEffect='explosion_large',dust='dust',prefebTerrain='terrain_dirt',
   heliEffectss='fire_lasting',wood='wood_splinters',heiSmokeEffect='smoke')
SOUNDS=dict(HeliSound='gunship_rotor',FireSound='rotary_burst',metalSound='metal_ping',woodSound='wood_hit',explosionSound='explosion',
   helidestroySound='crash_explosion',buttonclick='button_click',circleBackSound='radio_circle_back',ctAffirmSound='radio_affirm',
   allQuietSound='radio_all_quiet',anyoneSeeAnythingSound='radio_anyone_see',nothingHappeningOverHereSound='radio_nothing_here',ctEnemysSound='radio_enemies')

ROCKET_BLAST_AT=[5,4,24]
def rocket_blast():
    # The large explosion's fireball; the mission controller plays it at every launch, and it
    # bursts a second later, when the rocket arrives and its sound is heard.
    fireball=json.load(open(C+'/templates/effects/explosion_large.json'))['children'][0]['components'][0]
    return dict(fireball,startDelay=1.0,playOnAwake=False)

def player_rig(start_z,end_z,height,speed,y_col):
    gm={'type':'GameManager','GunMachine':'HeliPlayer/Player/Main Camera/Gunship/gun2/GunMachine',
        'gun1':'HeliPlayer/Player/Main Camera/Gunship/gun1','gun2':'HeliPlayer/Player/Main Camera/Gunship/gun2',
        'muzzleFlash_1':'HeliPlayer/Player/Main Camera/Gunship/gun2/GunMachine/Recoil/MuzzleFlash1',
        'muzzleFlash_2':'HeliPlayer/Player/Main Camera/Gunship/gun1/GunLeft/Recoil/MuzzleFlash2',
        'heliplayerobj':'HeliPlayer','endpointobj':'End point','attackDistnew':20,'explosion':'HeliPlayer/Rocket explosion',
        'smokeEffect':'Heli smoke','armyjeep':'Army jeep','truck':'Truck','guiSkin':'mission_hud','y':y_col,
        'Style':{'fontSize':24},'Style_a':{'alignment':'UpperLeft','fontSize':20},'Style_b':{'fontSize':30},'Style_c':{'fontSize':30}}
    for k,v in EFFECTS.items(): gm[k]={'template':'effects/'+v}
    gm.update(HUD_TEX); gm.update(SOUNDS)
    return [
     {'name':'Route','components':[{'type':'WaypointPath','pathName':'gunship route'}],
      'children':[{'name':'wp%d'%i,'position':[round(x,1),height+dy,round(z,1)]} for i,(x,z,dy) in enumerate(
          [(0,start_z,0),(8,start_z*0.6,2),(-6,start_z*0.25,-2),(6,end_z*0.1,1),(-4,end_z*0.45,0),(0,end_z,0)])]},
     {'name':'End point','position':[0,height,end_z+10]},
     {'name':'HeliPlayer','position':[0,height,start_z],
      'components':[{'type':'WaypointMover','pathName':'gunship route','speed':speed,'turnSpeed':25,'levelFacing':True}],
      'children':[
       # A rocket's blast, shown when a rocket soldier fires: below and ahead of the gunship's
       # nose, where a near miss bursts in the gunner's view.
       {'name':'Rocket explosion','active':False,'position':ROCKET_BLAST_AT,'components':[rocket_blast()]},
       {'name':'Player','tag':'Player','position':[0,7.934039,0],
        # The heli-borne soldiers aim at "Aim" and harm only what is tagged "Player": a small ball
        # well above the gunner's eye, out of reach of his own view ray (the look stops short of it).
        'components':[{'type':'SphereCollider','center':[0,2.5,0],'radius':0.4}],'children':[
        {'name':'Aim','position':[0,2.5,0]},
        # The rocket soldiers turn to and measure their range to this object.
        {'name':'First Person Controlss'},
        {'name':'Main Camera','tag':'MainCamera','components':[
           {'type':'Camera','fieldOfView':65,'nearClipPlane':0.1,'farClipPlane':1500},
           {'type':'AudioListener'},{'type':'AudioSource'},
           {'type':'MouseLock','minimumX':-120,'maximumX':120,'minimumY':-60,'maximumY':25},
           {'type':'Headbobber','bobbingSpeed':0.05,'bobbingAmount':0.03,'midpoint':0},gm],
         # Tower soldiers harm what their ray toward "Player" strikes first when it is tagged "Hit".
         # The ball sits round the eye, and the player's shot ray starts on the near plane 0.1
         # ahead of it and runs away from it, so his own shots never catch it.
         'children':[{'name':'Crew','tag':'Hit','layer':8,'components':[{'type':'SphereCollider','radius':0.06}]},
                     {'template':'models/player_gunship','name':'Gunship','position':[0,-1.3,0.1],
             # The gunner sits under the rotor: its blades, standing still in his view, are left out.
             'overrides':[{'object':'Body','type':'BoxCollider','fields':{'enabled':False}}]+
                         [{'object':'MainRotor/Blade%d'%k,'type':'MeshRenderer','fields':{'enabled':False}} for k in range(1,5)]}]}]}]},
     {'name':'Enemybulletsound','components':[{'type':'AudioSource','clip':'enemy_rifle','loop':False}]},
     {'name':'Heli smoke','active':False,'children':[{'template':'effects/smoke','name':'Smoke'}]},
     {'template':'models/desert_sky','name':'Sky'},
     {'template':'models/terrain','name':'Terrain','position':[-200,0,-200]},
    ]

ROAD_LIFT=1.0

def roads(z0,z1):
    # A point about every terrain cell, so the ground between two points cannot rise through the road.
    # The points sit a little above the ground: the road drops each vertex onto the first thing
    # under it, and a vertex that starts just under the surface would be lifted onto whatever it
    # finds above instead (a spike up to the helicopters).
    pts=[P(math.sin(z/40)*8,z,ROAD_LIFT) for z in range(int(z0),int(z1)+1,6)]
    # Three collinear points have no mitre corner (their edge lines never cross), so the cross
    # road's points wobble by a hand's breadth to either side of its line.
    cross=[P(x,30+(0.25 if (x//10)%2 else -0.25),ROAD_LIFT) for x in range(-60,61,10)]
    return [{'name':'Valley road','components':[{'type':'Road','points':pts,'roadWidth':7,'refreshOnStart':True,'mat':'world/concrete','groundOffset':0.15}]},
            {'name':'Cross road','components':[{'type':'Road','points':cross,'roadWidth':6,'refreshOnStart':True,'mat':'world/concrete','groundOffset':0.15}]}]

def battlefield(seed):
    rnd=random.Random(seed); out=[]
    out+= [prop('house','House %d'%i,x,z,None,yaw) for i,(x,z,yaw) in enumerate([(-30,-90,90),(28,-40,-90),(-26,20,90),(30,70,-90),(-32,120,90)])]
    out+= [prop('house_large','Barracks %d'%i,x,z,None,yaw) for i,(x,z,yaw) in enumerate([(34,0,-90),(-36,-130,90)])]
    out+= [prop('bunker','Bunker',-15,60,None,0)]
    out+= [prop('helipad','Helipad',20,110,'HeliPad')]
    out+= [prop(('container_blue','container_olive','container_rust')[i%3],'Container %d'%i,x,z,'Container',yaw) for i,(x,z,yaw) in enumerate([(12,-70,10),(15,-64,80),(-14,-10,30),(18,45,0),(-12,95,60),(10,140,20)])]
    out+= [prop('sandbag_nest','Sandbag nest %d'%i,x,z,'Sandbags',180) for i,(x,z) in enumerate([(-8,-110),(9,-20),(-10,38),(8,88),(-6,150)])]
    out+= [prop('sandbag_wall','Sandbag wall %d'%i,x,z,'Sandbags',rnd.uniform(0,180)) for i,(x,z) in enumerate([(20,-100),(-20,-50),(22,20),(-18,75),(16,125)])]
    out+= [prop('army_jeep','Army jeep',4,-50,'Container',15), prop('truck','Truck',-11,10,'Container',-20)]
    for i in range(14): out.append(prop(rnd.choice(['dry_tree','dry_tree_small','rock_large','rock_small']),'Scrub %d'%i,rnd.choice([-1,1])*rnd.uniform(40,70),rnd.uniform(-170,170),None,rnd.uniform(0,360)))
    return out

def drums(spots):
    return [prop('oil_drum_rust' if i%2 else 'oil_drum_olive','Oil drum %d'%i,x,z,'OilDrum') for i,(x,z) in enumerate(spots)]

def scene(name,objs):
    json.dump({'objects':objs},open(C+'/scenes/campaign/%s.json'%name,'w'),indent=1)

# Spots 7 to 10 stand in front of the containers, on the side the gunship comes from.
SOLDIER_SPOTS=[(-8,-108),(9,-18),(-10,40),(8,90),(-6,152),(14,-66),(-16.1,-13.64),(18.0,40.8),(-15.64,92.9),(8.56,136.05),(-24,-85),(24,-36),(-22,24),(26,72),(-28,118),(3,-140),(-3,-30),(5,60),(-4,110),(0,165),
              (30,-120),(-30,-60),(28,10),(-28,55),(30,100),(-14,130),(14,-150),(-18,-150),(20,160),(-20,80),(6,-90),(-6,0),(12,20),(-12,65),(2,128)]

def shift(objs,o):
    """Moves a whole mission by o: root positions and the roads' world-space points."""
    for ob in objs:
        if ob.get('template')=='models/desert_sky': continue
        p=ob.get('position',[0,0,0]); ob['position']=[round(p[k]+o[k],4) for k in range(3)]
        for c in ob.get('components',[]):
            if c.get('type')=='Road': c['points']=[[round(q[k]+o[k],4) for k in range(3)] for q in c['points']]

# The wave spawner's five fixed spawn points are world coordinates of the scene it was laid
# out for; mission 2 is therefore built around them: the whole battlefield is moved by this
# offset, which puts those points on the valley floor beside the gunship's route.
WAVE_OFFSET=(100,-4.117751,-40)
WAVE_FIXED=[(133.3785,-30.32262),(120.2674,-53.38338),(109.0947,-30.7433),(66.17226,-44.67638),(65.65038,-48.07297)]

def wave_spawner():
    rifle_t={'template':'campaign/wave_rifle'}
    comp={'type':'EnemyInstantiate','enmPos2':'Wave marker rifle','enmPos3':'Wave marker launcher',
          **{'enemy%d'%k:rifle_t for k in range(1,7)},'enemy7':{'template':'campaign/wave_launcher'}}
    return [{'name':'Wave spawner','components':[comp]},
            {'name':'Wave marker rifle','position':P(-12,32)},{'name':'Wave marker launcher','position':P(14,-28)}]

def mission(n,rifles,launchers,towers,extra,y_col,speed,offset=None,reach=110):
    objs=player_rig(-175,175,34,speed,y_col)+roads(-190,190)+battlefield(n)
    spots=SOLDIER_SPOTS[:]
    for i in range(rifles):
        x,z=spots.pop(0); objs.append(rifle('Rifle soldier %d'%(i+1),x,z,kneel=(i%3==1),reach=reach))
    for i in range(launchers):
        x,z=spots.pop(0); objs.append(launcher('Rocket soldier %d'%(i+1),x,z))
    tower_spots=[(-40,-20),(40,50),(-42,100),(42,-110),(-40,150)]
    for i in range(towers): objs+=tower('Watchtower %d'%(i+1),*tower_spots[i])
    objs+=drums([(-9,-104),(11,-22),(7,86)])
    objs+=extra
    if offset: shift(objs,offset)
    scene('mission%d'%n,objs)
    return objs

def template(name,obj):
    json.dump(obj,open(C+'/templates/campaign/%s.json'%name,'w'),indent=1)

FLASH={'template':'effects/muzzle_flash'}
# A launched rocket: the model with its motor's flame and the smoke it leaves in the air, what a
# gunner sees of a rocket coming at him long before the rocket itself.
ROCKET_FLAME={"type": "ParticleSystem", "looping": True, "playOnAwake": True, "emissionRate": 40,
                "simulationSpace": "Local", "duration": 1, "startLifetime": 0.05, "startSpeed": 0,
                "startSize": [1.2, 1.8], "shape": "Sphere", "shapeRadius": 0.01, "startRotation": [0, 360],
                "startColor": [1, 0.75, 0.35, 1], "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]],
                "blend": "Additive", "texture": "ui/fx_flash"}
ROCKET_TRAIL={"type": "ParticleSystem", "looping": True, "playOnAwake": True, "emissionRate": 220,
                "simulationSpace": "World", "duration": 1, "startLifetime": [0.8, 1.4], "startSpeed": [0.2, 0.8],
                "startSize": [1.6, 2.6], "shape": "Sphere", "shapeRadius": 0.05, "gravityModifier": -0.02,
                "drag": 1.0, "startRotation": [0, 360], "angularVelocity": [-40, 40],
                "startColor": [0.82, 0.8, 0.76, 0.8],
                "colorOverLifetime": [[1, 1, 1, 0.9], [1, 1, 1, 0.5], [1, 1, 1, 0]],
                "sizeOverLifetime": [0.6, 1.6, 2.6], "blend": "Alpha", "texture": "ui/fx_smoke"}
template('rocket_in_flight',{'template':'models/rocket','name':'Rocket','children':[
    {'name':'Flame','position':[0,0,-0.6],'components':[ROCKET_FLAME]},{'name':'Trail','position':[0,0,-0.7],'components':[ROCKET_TRAIL]}]})
# Heli-borne soldiers run until this close to their goals: inside the 1.6 at which they settle
# into their firing crouch, so none stops short of it.
RIDER_STOP=1.2
# The campaign's own templates: paratroopers for the enemy helicopter, the troop helicopter's
# reinforcements and the wave spawner's soldiers.
# A paratrooper comes down under its canopy and fights as a rifle soldier from where it lands.
template('paratrooper_drop',{'template':'models/paratrooper','name':'Paratrooper','id':'self','components':[{'type':'EnemyMovetoTarget'},
    {'type':'Rifle_GroundEnemy','model':'#self','moveAnim':'soldier/walk','attackAnim':'soldier/fire_standing','dieAnim':'Daying_on_back',
     'reloadAnime':'Reload_standing','zombieAttack1':'enemy_rifle','zombieAttack2':'enemy_rifle','zombieFootStep':'footstep','attackDist':110,
     'muzzelFlash':FLASH,'muzzelFlashPosition':'Paratrooper/Hips/Spine/Weapon/Muzzle'},{'type':'AudioSource'}]})
# A reinforcement is a squad of one: the soldier and the goal it runs to from "ins", a few
# strides off in a direction of its own. Its rigid body drops it onto the ground.
REINFORCEMENT_GOALS=[(-7,5),(6,6),(-5,-7),(8,-4)]
for k,(gx,gz) in enumerate(REINFORCEMENT_GOALS):
    template('heli_reinforcement_%d'%(k+1),{'name':'Heli squad','children':[
      {'name':'Goal','position':[gx,0,gz]},
      {'template':'models/soldier_seated','name':'Heli_soldier','id':'soldier','position':[0,0.6,0],'components':[
        {'type':'Rigidbody','mass':70,'freezeRotation':True},
        {'type':'HeliSoldierAI','model':'#soldier','player':'Heli squad/Goal','attackDist':RIDER_STOP,'moveAnim':'soldier/run',
         'attackAnim':'soldier/heli_fire','idleAnim':'soldier/idle','runAnim':'soldier/squat_aim','localSpeed':3,'flame':FLASH,
         'posGo':'Heli squad/Heli_soldier/Hips/Spine/Weapon/Muzzle'},
        {'type':'AudioSource'},RIFLE_VOICE]}]})
template('wave_rifle',{'template':'models/soldier_rifle','name':'Wave rifle','id':'self','tag':'Enemy3','components':[
    {'type':'Rifle_GroundEnemy','model':'#self','moveAnim':'soldier/walk','attackAnim':'soldier/fire_standing','dieAnim':'Daying_on_back',
     'reloadAnime':'Reload_standing','zombieAttack1':'enemy_rifle','zombieAttack2':'enemy_rifle','zombieFootStep':'footstep','attackDist':110,
     'muzzelFlash':FLASH,'muzzelFlashPosition':'Wave rifle/Hips/Spine/Weapon/Muzzle'}]})
template('wave_launcher',{'template':'models/soldier_rocket','name':'Wave launcher','id':'self','tag':'Enemy3','components':[
    {'type':'LauncherEnemy','model':'#self','attackAnim':'soldier/rocket_fire','dieAnim':'Daying_on_back','zombieAttack1':'rocket_launch',
     'attackDist':160,'rocketObject':{'template':'campaign/rocket_in_flight'}}]})

DROP_MARKERS=['buildings1','buildings1_1','buildings2','buildings3','buildings4','buildings4_1','buildings5','buildings5_1','buildings6',
   'buildings6_1','buildings7','buildings7_1','buildings8','buildings8_1','buildings9','buildings10','buildings11','buildings12',
   'buildings13','buildings14','buildings15','buildings16','buildings17','buildings17_1']

def oval(cx,cz,rx,rz,n,y,turns=1.0,phase=0.0):
    return [(cx+rx*math.sin(2*math.pi*(turns*i/n+phase)),y,cz-rz*math.cos(2*math.pi*(turns*i/n+phase))) for i in range(n)]

# The enemy helicopter starts its loop an eighth of a turn round, off both roads: a road laid
# out at the scene's start must not find the helicopter above it.
HELI_LOOP_PHASE=0.125

def enemy_heli(speed,y=55):
    """The enemy helicopter: circles the middle of the valley on a closed loop above the player's
    route, drops its paratroopers over seventeen markers laid under that loop, and falls and
    crashes once the player's hits have brought it down."""
    loop=oval(0,20,40,80,16,y,phase=HELI_LOOP_PHASE)
    # Markers under the loop, in table order along the flight: the helicopter meets each one
    # within its drop range (attackDist 65 against a height of about 54 over the ground).
    rows=[m for m in DROP_MARKERS if not m.endswith('_1')]
    markers=[]
    for k,m in enumerate(rows):
        a=2*math.pi*((k+0.6)/len(rows)+HELI_LOOP_PHASE)
        x,z=40*math.sin(a),20-80*math.cos(a)
        markers.append({'name':m,'position':P(x,z)})
        if m+'_1' in DROP_MARKERS:
            markers.append({'name':m+'_1','position':P(x*0.8+ (6 if x<0 else -6),z+4)})
    # The mover flies a carrier; the helicopter rides it, so once shot down it sinks out of the
    # carrier's level flight under its own crash step, spiralling down along the loop.
    H='Enemy helicopter flight/Enemy helicopter'
    heli={'template':'models/attack_heli','name':'Enemy helicopter','id':'enemy_heli',
          'components':[
            dict({'type':'helienemyscriptt1','enemy1':{'template':'campaign/paratrooper_drop'},'enemy2':{'template':'campaign/paratrooper_drop'},
                  'enmPos1':H+'/DropPoint1','enmPos2':H+'/DropPoint2','model':'#enemy_heli','attackDist':65},
                 **{m:'Drop markers/'+m for m in DROP_MARKERS}),
            {'type':'helidestoryscript','dieEffects1':{'template':'effects/burning_trail'},'dieEffects2':{'template':'effects/explosion_large'},
             'dieEffects3':{'template':'effects/explosion_small'},'dieEffects5':{'template':'effects/fire_lasting'},
             'destroyheli':{'template':'effects/heli_wreck'},'enemyhelicopter':'#enemy_heli_flight','smokeEffectpartical':{'template':'effects/smoke'}},
            {'type':'HeliMainWing','topfan':H+'/MainRotor','wingsSpeed':1000},
            {'type':'HeliBackWingSpin','backFan':H+'/TailRotor','wingsSpeed':1000},
            {'type':'AudioSource','clip':'rotor_loop','loop':True}]}
    carrier={'name':'Enemy helicopter flight','id':'enemy_heli_flight','position':[round(v,2) for v in loop[0]],
             'components':[{'type':'WaypointMover','pathName':'enemy heli loop','speed':speed,'turnSpeed':45,'loop':True,'snapToStart':True}],
             'children':[heli]}
    return [{'name':'Enemy heli loop','components':[{'type':'WaypointPath','pathName':'enemy heli loop','closed':True}],
             'children':[{'name':'p%d'%i,'position':[round(x,2),round(yy,2),round(z,2)]} for i,(x,yy,z) in enumerate(loop)]},
            {'name':'Drop markers','children':markers},carrier]

def troop_heli():
    """The troop helicopter of mission 3: waits out of sight behind the player, flies in low along
    the valley when its director enables the arrival leg at 45 s, sets down at the landing zone
    ahead of the gunship, lets its four riders run out at 56 s while reinforcements appear at
    "ins", and climbs away to the far hills at 75 s."""
    lz=(22,12); start=(-20,10,-200)
    seats=['Seat1','Seat2','Seat3','Seat4']; seat_pos=[(-0.7,-0.99,0.85),(0.7,-0.99,0.85),(-0.7,-0.99,-0.85),(0.7,-0.99,-0.85)]
    goals=[(lz[0]-8,lz[1]+6),(lz[0]+7,lz[1]+5),(lz[0]-6,lz[1]-7),(lz[0]+8,lz[1]-6)]
    riders=[]
    for i,(p,seat) in enumerate(zip(seat_pos,seats)):
        rid='rider_%d'%(i+1); nm='Rider %d'%(i+1)
        riders.append({'template':'models/soldier_seated','name':nm,'id':rid,'position':list(p),'rotation':[0,90 if p[0]<0 else -90,0],
          'components':[{'type':'Rigidbody','mass':70,'freezeRotation':True,'isKinematic':True},
             {'type':'HeliSoldierAI','enabled':False,'player':'Rider goals/Goal %d'%(i+1),'model':'#'+rid,'attackDist':RIDER_STOP,
             'checkHitByEnemy':'HeliPlayer/Player/Aim','posGo':'Troop helicopter/%s/Hips/Spine/Weapon/Muzzle'%nm,'flame':FLASH,
             'moveAnim':'soldier/run','attackAnim':'soldier/heli_fire','idleAnim':'soldier/sit','runAnim':'soldier/squat_aim','localSpeed':3},
             {'type':'AudioSource'},RIFLE_VOICE]})
    heli={'template':'models/transport_heli','name':'Troop helicopter','id':'troop_heli','position':list(start),'rotation':[0,12,0],
          'components':[
            {'type':'HeliAI','enabled':False,'target':'Troop LZ','maxMovementSpeed':25,'verticalDistance':0,
             'tooManyEnemiesSound':'radio_enemies','shootShootSound':'radio_affirm'},
            {'type':'HeliAIReturn','enabled':False,'target':'Troop exit','maxMovementSpeed':14,'verticalDistance':0},
            {'type':'HeliEnemyInstantiate','enabled':False,**{'enemy%d'%k:{'template':'campaign/heli_reinforcement_%d'%k} for k in range(1,5)}},
            {'type':'HeliScriptInvoke','ArrivingScript':'#troop_heli','DepartingScript':'#troop_heli','heliEnemyInstantiation':'#troop_heli',
             'heliSittingEnemyScriptOn':'#rider_1','heliStandingEnemy2ScriptOn':'#rider_2','heliStandingEnemy1ScriptOn':'#rider_3',
             'heliStandingEnemy3ScriptOn':'#rider_4','needBackupSound':'radio_circle_back','areaCleardSound':'radio_all_quiet','enemyHeliAudio':'heli_flyby'},
            {'type':'HeliMainWing','topfan':'Troop helicopter/MainRotor','wingsSpeed':900},
            {'type':'HeliBackWingSpin','backFan':'Troop helicopter/TailRotor','wingsSpeed':900},
            {'type':'AudioSource'}],
          'children':riders}
    return [{'name':'Troop LZ','position':P(lz[0],lz[1],1.0)},
            {'name':'Troop exit','position':[160,110,260]},
            {'name':'ins','position':P(lz[0]+4,lz[1]-2)},
            {'name':'Rider goals','children':[{'name':'Goal %d'%(i+1),'position':P(x,z)} for i,(x,z) in enumerate(goals)]},
            heli]

# mission 1: 20 soldiers, drums pay one kill each (y = 3), so the count never skips past 20
mission(1,14,3,3,[],3,2.6)
# mission 2: 14 placed + a wave spawner; drums pay one kill each
setup={'name':'Mission setup','components':[{'type':'CampaignSetup','gunSelection':1}]}
mission(2,16,3,3,[setup]+wave_spawner(),3,2.4,WAVE_OFFSET)
# Missions 3 and 4 lie low: the downed enemy helicopter blows up at a fixed height, so their
# valley floor is put just under it, and the crash, the wreck and the smoke happen on the ground.
CRASH_FLOOR=(0,-86.3,0)
mission(3,18,3,4,enemy_heli(10)+troop_heli(),3,2.2,CRASH_FLOOR)
# mission 4: the rifles hit half as hard again here, so they open fire from closer in; the
# paratroopers and the drums (y = 0: four kills each) make up the count of 35
mission(4,20,5,5,enemy_heli(8),0,2.0,CRASH_FLOOR,reach=85)

scene('splash',[{'name':'Main Camera','tag':'MainCamera','components':[{'type':'Camera'}]},
                {'name':'Splash','components':[{'type':'SplashScreen1','splashTexture':'ui/menu_splash'}]}])

def menu_background():
    objs=[{'template':'models/desert_sky','name':'Sky'},{'template':'models/terrain','name':'Terrain','position':[-200,0,-200]}]
    objs+=roads(-120,120)[:1]
    objs+=[prop('house','House',-22,30,None,90),prop('house_large','Barracks',24,-10,None,-90),prop('bunker','Bunker',-10,-25),
           prop('container_olive','Container',12,18,None,20),prop('sandbag_nest','Sandbags',0,8,None,180),prop('army_jeep','Jeep',-6,-8,None,40),
           prop('watchtower','Tower',18,40,None,0),prop('helipad','Helipad',-25,-40)]
    objs.append({'name':'Base centre','position':P(0,5,2)})
    for i,(x,z) in enumerate([(-4,4),(3,12),(8,-4)]):
        o=rifle('Menu rifleman %d'%(i+1),x,z,menu=True); o['components'][0]['player']='Menu heli'; o['components'][0]['target']='Menu heli'; objs.append(o)
    lz=(-8,14)
    o=launcher('Menu rocketeer',*lz,menu=True); objs.append(o)
    objs.append({'name':'Launcher_enemy','position':P(lz[0],lz[1],1.2),'children':[{'template':'models/rocket','name':'Rocket'}]})
    objs.append({'template':'models/attack_heli','name':'Menu heli','position':[40,30,0],
                 'components':[{'type':'HeliRotation','position':[0,30,0]},{'type':'AudioSource','clip':'rotor_loop','loop':True}],
                 # The menu's rocket soldier takes aim at the circling helicopter through these.
                 'children':[{'name':'Player'},{'name':'First Person Controls'}]})
    objs.append({'name':'Main Camera','tag':'MainCamera','position':[0,25,-60],'components':[{'type':'Camera','fieldOfView':55,'farClipPlane':1500},{'type':'AudioListener'},
                 {'type':'CameraRotation','target':'Base centre','distanceMin':45,'distanceMax':70}]})
    return objs

MENU_MUSIC={'type':'AudioSource','clip':'menu_music','loop':True,'music':True}
scene('Menu_Korvex',menu_background()+[{'name':'Menu','components':[MENU_MUSIC,{'type':'Menu_Korvex','mySkin':'campaign_menu','title':'ui/menu_title','texBG':'ui/menu_background',
      'texQuit':'ui/dialog_quit','buttonClick':'button_click','HeliSound1':'heli_flyby'}]}])
scene('Menu0',menu_background()+[{'name':'Menu','components':[{'type':'AudioSource'},{'type':'Menu0','mySkin':'campaign_menu','title':'ui/menu_title','texBG':'ui/menu_background',
      'texQuit':'ui/dialog_quit','buttonClick':'button_click'}]}])
scene('Menu',menu_background()+[{'name':'Menu','components':[{'type':'AudioSource'},{'type':'Menu','mySkin':'campaign_menu','buttonClick':'button_click','HeliSound':'heli_flyby',
      'mainMenuBtnBG':'ui/buttons_bg','missionBtn':'ui/btn_level_1','helpBtn':'ui/btn_help','helpText':'ui/help_screen','instructionBG':'ui/instruction_bg',
      'musicOnText':'ui/btn_music_on','musicOffText':'ui/btn_music_off','texShare':'ui/btn_share','texApp':'ui/btn_more_games','texSoundOn':'ui/btn_sound_on',
      'texSoundOff':'ui/btn_sound_off','texTitle':'ui/menu_title','texBG':'ui/menu_background','texQuit':'ui/dialog_quit','texTryMe':'ui/try_me'}]}])
